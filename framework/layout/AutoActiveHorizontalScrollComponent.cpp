/*
 * Supplies the horizontal measurements for the base scroll component: an item's span along x when
 * it is added, and the test of that span against the viewport at the content's current scroll
 * offset.
 */
#include "framework/layout/AutoActiveHorizontalScrollComponent.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/layout/AutoActiveBoundComponent.h"

namespace framework {

std::pair<float, float> AutoActiveHorizontalScrollComponent::GetBound(engine::RectTransform& item) const {
    engine::RectTransform* measured = &item;
    if (auto* bound = item.GetComponent<AutoActiveBoundComponent>(); bound && bound->BoundTransform()) {
        measured = bound->BoundTransform();
    }
    const engine::Rect rect = measured->GetRect();
    const float min = std::fabs(measured->LocalPosition().x) + rect.x;
    return {min, min + rect.width};
}

bool AutoActiveHorizontalScrollComponent::IsEncapsulate(float min, float max) const {
    engine::ui::ScrollRect* scroll = GetScrollRect();
    if (!scroll || !scroll->Content()) return false;
    const float x = std::fabs(scroll->Content()->AnchoredPosition().x);
    const float width = scroll->Viewport()->GetRect().width;
    // Touching edges count as visible: with x 200 and width 300, an item spanning 100 to 200 still
    // passes.
    return max >= x && min <= x + width;
}

}  // namespace framework
