/*
 * Ends a hide by switching the object off, with or without OnHideComplete, at once or later.
 */
#include "framework/zui/ZUIElementBase.h"

namespace framework::zui {

void ZUIElementBase::DeactivateMe() {
    GetGameObject().SetActive(false);
    OnHideComplete.Raise();
}

void ZUIElementBase::DeactivateMe(bool forceInvisibility) {
    if (forceInvisibility) ChangeVisibilityImmediate(false, true);
    GetGameObject().SetActive(false);
}

void ZUIElementBase::ScheduleDeactivation(float seconds) {
    // At most one deactivation stays pending, and its delay counts from the latest call.
    CancelDeactivation();
    Invoke(DeactivateCall, seconds, [this] { DeactivateMe(); });
}

}  // namespace framework::zui
