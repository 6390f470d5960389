/*
 * Turns one popup's events into the transitions of a queue step. OnBegin subscribes and then shows
 * the popup; OnDestructed takes the subscriptions back. The popup's handlers hold the command only
 * weakly, so either side may go first.
 */
#include "game/queue/GenericPopupQueueCommand.h"

#include "framework/core/Debugger.h"

namespace game {
namespace {

// An object marked for destruction can still be reached through its pointer, so the marks on the
// component and on its game object count as gone too.
bool Gone(const BasePopup* popup) {
    return !popup || popup->IsPendingDestroy() || popup->GetGameObject().IsPendingDestroy();
}

}  // namespace

bool GenericPopupQueueCommand::DependsOn(const engine::Scene& scene) const {
    const BasePopup* popup = _popup.Get();
    // A popup that is gone makes the step depend on whichever scene is asked about. Gone is tested
    // first because the scene is read through the popup.
    return Gone(popup) || popup->GetGameObject().GetScene() == &scene;
}

void GenericPopupQueueCommand::OnBegin() {
    BasePopup* popup = _popup.Get();
    if (Gone(popup)) {
        framework::Debugger::LogError("GenericPopupQueueCommand: its popup no longer exists; the step ends");
        End();
        return;
    }
    // Weak: a cancelling command is detached but not destructed, and may be freed before its popup.
    const std::weak_ptr<QueueCommand> self = weak_from_this();
    const auto end = [self] {
        if (auto command = self.lock()) command->End();
    };
    _showCompleted = popup->ShowCompleted().Subscribe([self](IPopup&) {
        if (auto command = self.lock()) command->Activate();
    });
    _hideCompleted = popup->HideCompleted().Subscribe([end](IPopup&) { end(); });
    _destroyed = popup->Destroyed.Subscribe([end, name = popup->GetName()](framework::BaseComponent&) {
        framework::Debugger::Log("GenericPopupQueueCommand: " + name +
                                 " was destroyed while shown; the step ends");
        end();
    });
    // Last, so that an event raised during Show already finds its handler.
    popup->Show(false);
}

void GenericPopupQueueCommand::OnDestructed() {
    // When the popup no longer exists its events went with it, and there is nothing to unsubscribe
    // from.
    if (BasePopup* popup = _popup.Get()) {
        popup->ShowCompleted().Unsubscribe(_showCompleted);
        popup->HideCompleted().Unsubscribe(_hideCompleted);
        popup->Destroyed.Unsubscribe(_destroyed);
    }
    _popup.Reset();
}

}  // namespace game
