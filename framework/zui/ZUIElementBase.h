#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace framework::zui {

// Base of everything the transition layer shows and hides: elements, groups and popup holders.
// A trivial change switches the state without raising the four events.
class ZUIElementBase : public engine::Component {
public:
    // The state last asked for; set before any animation starts. Scenes set the starting state.
    bool visible = true;
    // Show and hide by activating the object instead of animating.
    bool useSimpleActivation = false;
    // The state applied when the component starts raises no events.
    bool ignoreEventsOnInitialization = false;

    engine::Event<> OnShow;
    engine::Event<> OnHide;
    engine::Event<> OnShowComplete;
    engine::Event<> OnHideComplete;

    bool Initialized() const { return _initialized; }

    void ChangeVisibility(bool show) { ChangeVisibility(show, false); }
    void ChangeVisibilityImmediate(bool show) { ChangeVisibilityImmediate(show, false); }
    virtual void ChangeVisibility(bool show, bool trivial) = 0;
    virtual void ChangeVisibilityImmediate(bool show, bool trivial) = 0;
    void SwitchVisibility() { ChangeVisibility(!visible, false); }
    void SwitchVisibilityImmediate() { ChangeVisibilityImmediate(!visible, false); }

    // Deactivates the object, then raises OnHideComplete: the end of a hide that deactivates.
    void DeactivateMe();
    // Optionally snaps hidden first (without events); deactivates and raises nothing.
    void DeactivateMe(bool forceInvisibility);

protected:
    // The name of the delayed call a deactivating hide schedules; a show cancels it.
    static constexpr const char* DeactivateCall = "DeactivateMe";

    void ScheduleDeactivation(float seconds);
    void CancelDeactivation() { CancelInvoke(DeactivateCall); }
    void SetInitialized() { _initialized = true; }

private:
    bool _initialized = false;
};

}  // namespace framework::zui
