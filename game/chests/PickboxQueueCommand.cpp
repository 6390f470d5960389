/*
 * Gives a pick box its turn in the queue. OnBegin opens the scene's popup for the box and listens
 * to it: the finished show activates the command, and a pick ends it. OnDestructed settles option
 * 0, so a box whose command goes away without a pick still gives something.
 */
#include "game/chests/PickboxQueueCommand.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "game/chests/PendingPickBoxes.h"
#include "game/chests/PickBoxPopup.h"
#include "game/chests/PickBoxReward.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"

namespace game {

PickboxQueueCommand::PickboxQueueCommand(std::shared_ptr<PickBoxReward> box, int layer)
    : QueueCommand(layer), _reward(std::move(box)) {}

bool PickboxQueueCommand::IsQueued(const std::string& pendingId) {
    for (const auto& command : QueueCommandExecutor::Items()) {
        const auto* pick = dynamic_cast<const PickboxQueueCommand*>(command.get());
        if (pick && pick->_reward && pick->_reward->PendingId() == pendingId) return true;
    }
    return false;
}

// True only once OnBegin has taken a popup from that scene; a command still waiting depends on
// none.
bool PickboxQueueCommand::DependsOn(const engine::Scene& scene) const {
    const PickBoxPopup* popup = _popup.Get();
    return popup && popup->GetGameObject().GetScene() == &scene;
}

void PickboxQueueCommand::OnBegin() {
    PickBoxPopup* popup = PopupService::GetPopup<PickBoxPopup>();
    if (!popup) {
        framework::Debugger::LogWarning("PickboxQueueCommand: the scene has no pick-box popup; the box " +
                                        (_reward ? _reward->GetUniqueKey() : std::string("(none)")) +
                                        " gives its first option");
        // Nothing is granted at this point; the first option is given by OnDestructed.
        End();
        return;
    }
    if (!_reward || !PendingPickBoxes::Has(_reward->PendingId())) {
        framework::Debugger::Log("PickboxQueueCommand: the box was settled before its turn; nothing to show");
        End();
        return;
    }
    // Stored before subscribing, since Unhook needs it to remove the handlers.
    _popup = engine::Ref<PickBoxPopup>(popup);
    // The popup's events hold only a weak reference, so they neither keep the command alive nor
    // call it after it is gone.
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    _selected = popup->Selected.Subscribe([weak](PickBoxPopup&, int) {
        if (auto command = weak.lock(); command && command->IsActive()) command->End();
    });
    _showCompleted = popup->ShowCompleted().Subscribe([weak](IPopup&) {
        if (auto command = weak.lock(); command && command->IsActive()) command->Activate();
    });
    engine::Task<> fill = popup->Initialize(_reward);
    engine::Forget(std::move(fill.BindTo(*popup)), "PickBoxPopup.Initialize");
    // Showing a shown popup raises no ShowCompleted.
    const bool shown = popup->Visible();
    popup->Show(false);
    if (shown) Activate();
}

void PickboxQueueCommand::OnDestructed() {
    // Comes before Settle, so popup events no longer reach this command during the grant.
    Unhook();
    // After a pick the entry is gone and this grants nothing.
    if (_reward) (void)PendingPickBoxes::Settle(_reward->PendingId(), 0);
}

void PickboxQueueCommand::Unhook() {
    if (PickBoxPopup* popup = _popup.Get()) {
        popup->Selected.Unsubscribe(_selected);
        popup->ShowCompleted().Unsubscribe(_showCompleted);
    }
    // Cleared together with the popup, so a repeated call does nothing.
    _selected = _showCompleted = 0;
    _popup.Reset();
}

}  // namespace game
