/*
 * Measures items along y for the base component and tests them against the height of Content(),
 * the window, at the scroll view's current offset.
 */
#include "framework/layout/AutoActiveVerticalScrollComponent.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace framework {

std::pair<float, float> AutoActiveVerticalScrollComponent::GetBound(engine::RectTransform& item) const {
    const float height = item.GetRect().height;
    // Goes from the pivot back to the top edge: y -250, height 100 and pivot 0.5 give 250 - 50 =
    // 200, a span of 200 to 300.
    const float min = std::fabs(item.LocalPosition().y) - height * (1 - item.Pivot().y);
    return {min, min + height};
}

bool AutoActiveVerticalScrollComponent::IsEncapsulate(float min, float max) const {
    engine::ui::ScrollRect* scroll = GetScrollRect();
    engine::RectTransform* window = Content();
    if (!scroll || !scroll->Content() || !window) return false;
    const float y = scroll->Content()->AnchoredPosition().y;
    const float height = window->GetRect().height;
    // Here y falls as the list scrolls: y -200 and height 500 show 200 to 700.
    if (_scrollBottomToTop) return max >= -y && min <= height - y;
    return max >= y && min <= y + height;
}

}  // namespace framework
