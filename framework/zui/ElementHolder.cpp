/*
 * Shows and hides a group of elements as one unit. Both visibility calls initialize the elements
 * first, which also finds the longest showing and hiding times. The animated call uses those times
 * to delay the completion event and the deactivation; the immediate call drops both pending steps
 * and finishes at once.
 */
#include "framework/zui/ElementHolder.h"

#include <algorithm>

#include "framework/core/Yielders.h"

namespace framework::zui {

template <typename Call>
void ElementHolder::ForEachElement(Call call) {
    // By index over copies: an element's listeners may change the list.
    for (std::size_t i = 0; i < animatedElements.size(); ++i) {
        engine::Ref<UIElement> element = animatedElements[i];
        // Elements that are not menu dependent are left out here, although InitializeElements
        // still initializes them and counts their times.
        if (element && element->menuDependent) call(*element);
    }
}

void ElementHolder::InitializeElements() {
    if (Initialized()) return;
    engine::GameObject& object = GetGameObject();
    const bool activated = ActivatesToInitialize() && !object.ActiveSelf();
    if (activated) object.SetActive(true);
    for (std::size_t i = 0; i < animatedElements.size(); ++i) {
        UIElement* element = animatedElements[i].Get();
        if (!element) {
            animatedElements.erase(animatedElements.begin() + static_cast<std::ptrdiff_t>(i));
            // At index 0 this wraps around, and the loop's increment brings it back to 0, so the
            // entry that moved up is not missed.
            --i;
            continue;
        }
        element->Initialize();
        // The slowest element decides: hiding times of 0.3 and 0.5 give 0.5.
        _hidingTime = std::max(_hidingTime, element->GetAllHidingTime());
        _showingTime = std::max(_showingTime, element->GetAllShowingTime());
    }
    SetInitialized();
    if (activated) object.SetActive(false);
}

engine::Routine ElementHolder::RaiseCompleteAfter(float seconds, bool show) {
    co_yield Yielders::Get(seconds);
    (show ? OnShowComplete : OnHideComplete).Raise();
}

void ElementHolder::ChangeVisibility(bool show, bool trivial) {
    _forced = true;
    InitializeElements();
    engine::GameObject& object = GetGameObject();
    if (!object.ActiveSelf()) {
        // Puts the elements into their current state without events before animating. For a hidden
        // holder this may deactivate the object again, so the activation has to follow.
        ChangeVisibilityImmediate(visible, true);
        object.SetActive(true);
    }
    if (useSimpleActivation) {
        object.SetActive(show);
    } else {
        ForEachElement([show, trivial](UIElement& element) { element.ChangeVisibility(show, trivial); });
    }
    visible = show;
    // A new call always replaces the pending completion, so an interrupted one never fires.
    StopRoutine(_completeEvent);
    if (!trivial) {
        // With deactivateWhileInvisible a hide leaves its completion to the scheduled
        // deactivation, so it is not also raised from here.
        const bool completes = show || !deactivateWhileInvisible;
        (show ? OnShow : OnHide).Raise();
        // Checked after the event, because a listener, an inactive parent or simple activation may
        // leave the object inactive; no completion is started then.
        if (completes && object.ActiveInHierarchy()) {
            _completeEvent = StartRoutine(RaiseCompleteAfter(show ? _showingTime : _hidingTime, show));
        }
    }
    if (!deactivateWhileInvisible) return;
    if (show) {
        // A deactivation left over from an earlier hide would otherwise switch off the holder just
        // shown.
        CancelDeactivation();
    } else {
        // Even a trivial hide ends in DeactivateMe, which raises OnHideComplete.
        ScheduleDeactivation(_hidingTime);
    }
}

void ElementHolder::ChangeVisibilityImmediate(bool show, bool trivial) {
    _forced = true;
    InitializeElements();
    StopRoutine(_completeEvent);
    CancelDeactivation();
    engine::GameObject& object = GetGameObject();
    if (!object.ActiveSelf()) object.SetActive(true);
    if (useSimpleActivation) {
        object.SetActive(show);
    } else {
        ForEachElement(
            [show, trivial](UIElement& element) { element.ChangeVisibilityImmediate(show, trivial); });
    }
    visible = show;
    if (!trivial) {
        if (show) {
            OnShow.Raise();
            OnShowComplete.Raise();
        } else {
            OnHide.Raise();
            OnHideComplete.Raise();
        }
    }
    // Comes last, after the elements and the hide listeners have been called.
    if (!show && deactivateWhileInvisible) object.SetActive(false);
}

}  // namespace framework::zui
