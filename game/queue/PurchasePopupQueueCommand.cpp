/*
 * Plays a stored title and reward list on a popup that several steps may share, and decides when
 * the step is over. The constructor copies the content, OnBegin refills the popup, subscribes and
 * shows it, and OnDestructed unsubscribes. Two flags steer the handlers in between: _activated
 * lets activation through once, and _flying, set when a collect starts, moves the end of the step
 * from the hide to the landing of the icons.
 */
#include "game/queue/PurchasePopupQueueCommand.h"

#include <utility>

#include "framework/core/Debugger.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

bool Gone(const PurchaseCompletedPopup* popup) {
    return !popup || popup->IsPendingDestroy() || popup->GetGameObject().IsPendingDestroy();
}

}  // namespace

PurchasePopupQueueCommand::PurchasePopupQueueCommand(PurchaseCompletedPopup* popup, int layer)
    : QueueCommand(layer), _popup(popup) {
    // Without a popup the title and the list stay empty, and OnBegin ends the step.
    if (popup) {
        _title = popup->Title();
        _rewards = popup->Rewards();
    }
}

bool PurchasePopupQueueCommand::DependsOn(const engine::Scene& scene) const {
    const PurchaseCompletedPopup* popup = _popup.Get();
    // Once icons fly, the step depends on whichever scene is asked about, even if the popup lives
    // in another.
    return _flying || Gone(popup) || popup->GetGameObject().GetScene() == &scene;
}

void PurchasePopupQueueCommand::OnBegin() {
    PurchaseCompletedPopup* popup = _popup.Get();
    if (Gone(popup)) {
        framework::Debugger::LogError("PurchasePopupQueueCommand: no purchase summary to show \"" + _title +
                                      "\"; the step ends");
        End();
        return;
    }
    // The refill also advances the popup's fill counter, so a flight left from earlier content
    // cannot report to the handlers added below.
    popup->Initialize(_title, _rewards);
    // Reads and clears the flag in one step, so the gains are held back once at most, and before
    // the popup can be shown and collected.
    if (std::exchange(_holdBackCounters, false)) {
        for (const auto& reward : _rewards) {
            if (reward) reward->HoldBackFromCounter();
        }
    }
    // Weak: a cancelling command is detached but not destructed, and may be freed before its popup.
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    // weak_from_this yields the base type, hence the cast. If the command has been freed the
    // result is empty, which is why each handler tests it.
    const auto self = [weak] { return std::static_pointer_cast<PurchasePopupQueueCommand>(weak.lock()); };
    const auto activate = [self] {
        auto command = self();
        // ShowCompleted and the direct call at the end of OnBegin can both arrive here; only the
        // first one activates.
        if (!command || command->_activated) return;
        command->_activated = true;
        command->Activate();
    };
    const auto end = [self] {
        if (auto command = self()) command->End();
    };
    _showCompleted = popup->ShowCompleted().Subscribe([activate](IPopup&) { activate(); });
    // When Continue also hides the popup, CollectStarted has set _flying before this runs, so the
    // hide is passed over and CollectCompleted ends the step.
    _hideCompleted = popup->HideCompleted().Subscribe([self, end](IPopup&) {
        if (auto command = self(); command && !command->_flying) end();
    });
    _collectStarted = popup->CollectStarted.Subscribe([self](PurchaseCompletedPopup&) {
        if (auto command = self()) command->_flying = true;
    });
    _collectCompleted = popup->CollectCompleted.Subscribe([end](PurchaseCompletedPopup&) { end(); });
    _destroyed = popup->Destroyed.Subscribe([end, title = _title](framework::BaseComponent&) {
        framework::Debugger::Log("PurchasePopupQueueCommand: the summary \"" + title +
                                 "\" was destroyed while shown; the step ends");
        end();
    });
    // Showing a shown popup raises no ShowCompleted, so its content is on screen already.
    const bool shown = popup->Visible();
    // Visibility is read before this call, since showing the popup can change it.
    popup->Show(false);
    if (shown) activate();
}

// The next summary may use the same popup, so handlers left on it would make this command react to
// another step's events while it is still alive.
void PurchasePopupQueueCommand::OnDestructed() {
    if (PurchaseCompletedPopup* popup = _popup.Get()) {
        popup->ShowCompleted().Unsubscribe(_showCompleted);
        popup->HideCompleted().Unsubscribe(_hideCompleted);
        popup->CollectStarted.Unsubscribe(_collectStarted);
        popup->CollectCompleted.Unsubscribe(_collectCompleted);
        popup->Destroyed.Unsubscribe(_destroyed);
    }
    _popup.Reset();
}

}  // namespace game
