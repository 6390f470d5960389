/*
 * Start replays the preset visible flag through the ordinary visibility calls, unless
 * VisibilityForced reports an earlier call.
 */
#include "framework/zui/UIElementsGroup.h"

namespace framework::zui {

void UIElementsGroup::Start() {
    if (VisibilityForced()) return;
    if (prewarm) {
        ChangeVisibilityImmediate(visible, ignoreEventsOnInitialization);
    } else {
        ChangeVisibility(visible, ignoreEventsOnInitialization);
    }
}

}  // namespace framework::zui
