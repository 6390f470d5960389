/*
 * Applies the hidden starting state, giving way to an earlier visibility call.
 */
#include "framework/zui/Popup.h"

namespace framework::zui {

void Popup::Start() {
    if (!VisibilityForced()) ChangeVisibilityImmediate(false, ignoreEventsOnInitialization);
}

}  // namespace framework::zui
