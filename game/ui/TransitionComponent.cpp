/*
 * Turns a request to show or hide into started and completed signals, first through this
 * component's events and then through the caller's callbacks. With an element, its listeners are
 * swapped before its change begins, and the signals follow its events. Without one, the same
 * sequence runs inside the call and _visible keeps the state.
 */
#include "game/ui/TransitionComponent.h"

#include <memory>

#include "framework/core/Debugger.h"

namespace game {
namespace {

// Runs the callback on the first call only.
std::function<void()> Once(std::function<void()> callback) {
    // Copies of the returned function share this one holder, so running one copy uses up the
    // callback for the others too.
    auto held = std::make_shared<std::function<void()>>(std::move(callback));
    return [held] {
        if (!*held) return;
        // Emptied before the call, so a callback that raises the same event again finds nothing
        // left to run.
        auto call = std::move(*held);
        *held = nullptr;
        call();
    };
}

}  // namespace

bool TransitionComponent::Visible() const {
    return element ? element->visible : _visible;
}

void TransitionComponent::ChangeVisibility(bool visible, bool immediately, std::function<void()> started,
                                           std::function<void()> completed) {
    framework::zui::ZUIElementBase* target = element.Get();
    if (!target) {
        framework::Debugger::LogError(GetGameObject().Path() +
                                      ": the transition has no element; it completes at once");
        // Set before the signals, so a listener that asks Visible() gets the new state.
        _visible = visible;
        if (visible) {
            OnShowStarted();
        } else {
            OnHideStarted();
        }
        if (started) started();
        if (visible) {
            OnShowCompleted();
        } else {
            OnHideCompleted();
        }
        if (completed) completed();
        return;
    }
    // Also drops the listeners of the opposite direction, so a show cut short by a hide never runs
    // its completed callback.
    ClearElementListeners();
    auto startedOnce = Once(std::move(started));
    auto completedOnce = Once(std::move(completed));
    // Subscribed before the change is asked for, so events raised inside that call are heard too.
    if (visible) {
        target->OnShow.Subscribe(
            [this, startedOnce] {
                OnShowStarted();
                startedOnce();
            },
            *this);
        target->OnShowComplete.Subscribe(
            [this, completedOnce] {
                OnShowCompleted();
                completedOnce();
            },
            *this);
    } else {
        target->OnHide.Subscribe(
            [this, startedOnce] {
                OnHideStarted();
                startedOnce();
            },
            *this);
        target->OnHideComplete.Subscribe(
            [this, completedOnce] {
                OnHideCompleted();
                completedOnce();
            },
            *this);
    }
    if (immediately) {
        target->ChangeVisibilityImmediate(visible, false);
    } else {
        target->ChangeVisibility(visible, false);
    }
}

void TransitionComponent::ClearElementListeners() {
    if (framework::zui::ZUIElementBase* target = element.Get()) {
        target->OnShow.Clear();
        target->OnHide.Clear();
        target->OnShowComplete.Clear();
        target->OnHideComplete.Clear();
    }
}

void TransitionComponent::Destruct(bool isQuit) {
    // The listeners hold a bare this, so they must be gone before the component is.
    ClearElementListeners();
    BaseComponent::Destruct(isQuit);
}

void TransitionComponent::OnDestroy() {
    ClearElementListeners();
    BaseComponent::OnDestroy();
}

}  // namespace game
