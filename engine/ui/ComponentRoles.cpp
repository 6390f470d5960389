/*
 * Caches a bit mask of roles per dynamic type, filling it from the first component of that type
 * and answering later calls with one map lookup.
 */
#include "engine/ui/ComponentRoles.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

unsigned ComponentRoles::Of(const Component& component) {
    // typeid through the reference gives the object's most derived type.
    auto [found, added] = _byType.try_emplace(&typeid(component), 0u);
    if (added) {
        // The casts also match base classes, so one type can carry several bits.
        found->second = (dynamic_cast<const ui::Graphic*>(&component) ? Graphic : 0u) |
                        (dynamic_cast<const ui::Canvas*>(&component) ? Canvas : 0u) |
                        (dynamic_cast<const GraphicRaycaster*>(&component) ? Raycaster : 0u) |
                        (dynamic_cast<const CanvasGroup*>(&component) ? Group : 0u) |
                        (dynamic_cast<const ui::Mask*>(&component) ? Mask : 0u) |
                        (dynamic_cast<const RectMask2D*>(&component) ? RectMask : 0u);
    }
    return found->second;
}

}  // namespace engine::ui
