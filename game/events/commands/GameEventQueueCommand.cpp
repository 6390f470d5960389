/*
 * Shows one event's page from a queue step and follows it until the step may end. OnBegin starts
 * Run, which gets hold of the event, subscribes to the popup, asks the manager to show the page
 * and then leaves the step open. From there the popup's and the page's own events drive it: a
 * shown page gets its hooks, a close is only noted, and the hidden popup ends the step. On
 * destruction a completed step just unhooks, while one dropped earlier first has its event created
 * if a manager is left.
 */
#include "game/events/commands/GameEventQueueCommand.h"

#include <optional>

#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/events/EventManager.h"
#include "game/events/GameEvent.h"
#include "game/events/ui/EventPopup.h"

namespace game {
namespace {

using Self = std::shared_ptr<GameEventQueueCommand>;

// A claim with nothing to fly completes inside the page's button press: the step ends once the
// press is over and the page has asked to close.
engine::Task<> EndNextFrame(std::weak_ptr<QueueCommand> weak) {
    co_await engine::NextFrame();
    if (auto command = weak.lock(); command && command->IsActive()) command->End();
}

bool HasEnded(const GameEvent& gameEvent) {
    std::optional<GameEventPeriod> period = gameEvent.GetPeriod();
    return period && period->GetState() == GameEventState::End;
}

}  // namespace

// The name is read from the _gameEvent member, which is declared before _eventName and so is
// already set; the parameter has been moved from by then.
GameEventQueueCommand::GameEventQueueCommand(EventManager& manager, std::shared_ptr<GameEvent> gameEvent,
                                             bool isAuto, int layer)
    : QueueCommand(layer),
      _eventManager(&manager),
      _gameEvent(std::move(gameEvent)),
      _eventName(_gameEvent ? _gameEvent->EventName() : ""),
      _isAuto(isAuto) {}

GameEventQueueCommand::GameEventQueueCommand(EventManager& manager, std::string eventName, bool isAuto)
    : QueueCommand(0), _eventManager(&manager), _eventName(std::move(eventName)), _isAuto(isAuto) {}

bool GameEventQueueCommand::DependsOn(const engine::Scene& scene) const {
    // With no popup hooked and none at the manager, the step counts as dependent on whatever scene
    // is asked about.
    const EventPopup* popup = _popup.Get();
    if (!popup && _eventManager) popup = _eventManager->Popup();
    return !popup || popup->GetGameObject().GetScene() == &scene;
}

engine::Task<> GameEventQueueCommand::MakeSureOfEvent() {
    if (!_gameEvent) {
        EventManager* manager = _eventManager.Get();
        if (!manager) co_return;
        if (const EventManager::EventData* entry = manager->Find(_eventName)) {
            _gameEvent = entry->GameEvent;
        } else {
            engine::Task<std::shared_ptr<GameEvent>> creating = manager->CreateEvent(_eventName);
            _gameEvent = co_await std::move(creating);
        }
    }
    if (_gameEvent) (void)_gameEvent->CanShowed();
}

void GameEventQueueCommand::OnBegin() {
    EventManager* manager = _eventManager.Get();
    if (!manager) {
        framework::Debugger::LogError("GameEventQueueCommand: there is no event manager; the step ends");
        End();
        return;
    }
    engine::Forget(Run().BindTo(*manager), "event page step");
}

engine::Task<> GameEventQueueCommand::Run() {
    // The queue may drop this step while the event is created.
    const Self keep = std::static_pointer_cast<GameEventQueueCommand>(shared_from_this());
    engine::Task<> making = MakeSureOfEvent();
    co_await std::move(making);
    // The step may have been ended or cancelled during the wait; a page shown now would belong to
    // no running step.
    if (!IsActive()) co_return;
    EventManager* manager = _eventManager.Get();
    EventPopup* popup = manager ? manager->Popup() : nullptr;
    // Hooked before the page is requested, since a show that starts inside ShowEventPopup would
    // otherwise be missed.
    if (_gameEvent && popup) HookPopup(*popup);
    const bool wasUp = popup && popup->Visible();
    if (_gameEvent && popup && _gameEvent->IsAvailable() && manager->ShowEventPopup(_gameEvent, _isAuto)) {
        // A popup already up announces no show: take the new page as shown now.
        if (wasUp) {
            OnShowStarted(*popup);
            Activate();
        }
        co_return;
    }
    framework::Debugger::Log("GameEventQueueCommand: the page of \"" + _eventName + "\" cannot be shown; the step ends");
    End();
}

void GameEventQueueCommand::HookPopup(EventPopup& popup) {
    _popup = &popup;
    // The popup can outlive this step, so its handlers hold the step weakly and lock it before
    // use.
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<GameEventQueueCommand>(weak.lock()); };
    _showStarted = popup.ShowStarted().Subscribe([self](IPopup& shown) {
        if (Self command = self(); command && command->IsActive())
            command->OnShowStarted(static_cast<EventPopup&>(shown));
    });
    _showCompleted = popup.ShowCompleted().Subscribe([self](IPopup&) {
        if (Self command = self(); command && command->IsActive()) command->Activate();
    });
    _hideCompleted = popup.HideCompleted().Subscribe([self, &popup](IPopup&) {
        Self command = self();
        if (!command || !command->IsActive()) return;
        // A page another event's page replaced is never closed itself: its step ends with the popup.
        const bool replaced = command->_page.Get() != popup.PopupItem();
        // With page A hooked and B now in the popup, the step ends without a close; a hide with A
        // still in place and no close leaves it running.
        if (command->_isCloseButtonClicked || replaced) command->End();
    });
}

void GameEventQueueCommand::OnShowStarted(EventPopup& popup) {
    BaseEventPopupItem* page = popup.PopupItem();
    // A set _page means the hooks are already made, so a second show announcement does not
    // subscribe twice.
    if (!page || !_gameEvent || _page) return;
    _page = page;
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<GameEventQueueCommand>(weak.lock()); };
    // Both conditions matter: an ended event that is already claimed has no claim to wait for and
    // gets the ordinary close and start hooks below.
    if (HasEnded(*_gameEvent) && !_gameEvent->IsClaimed()) {
        // The end page: a claim ends the step once its rewards have landed; a close without a claim
        // ends it once the popup has hidden.
        _collected = page->CollectCompleted.Subscribe([weak](BaseEventPopupItem&) {
            engine::Forget(EndNextFrame(weak), "event end page step");
        });
        _closed = page->Closed.Subscribe([self](BaseEventPopup&) {
            // A close after the claim leaves the flag alone, so the step is ended by the claim's
            // own path, one frame after CollectCompleted.
            Self command = self();
            if (command && command->_gameEvent && !command->_gameEvent->IsClaimed())
                command->_isCloseButtonClicked = true;
        });
        return;
    }
    _closed = page->Closed.Subscribe([self](BaseEventPopup&) {
        if (Self command = self()) {
            // The step does not end here: HideCompleted ends it once it finds the flag set.
            command->UnhookPage();
            command->_isCloseButtonClicked = true;
        }
    });
    _started = page->EventStarted.Subscribe([self](BaseEventPopupItem&) {
        Self command = self();
        if (!command) return;
        // The page is unhooked first, so a Closed that follows the start no longer marks the step.
        // The locked pointer keeps the step alive through Cancel, even if the queue lets go of it
        // there.
        command->UnhookPage();
        command->Cancel();
        command->UnhookPopup();
        command->Drop();
    });
}

void GameEventQueueCommand::UnhookPage() {
    if (BaseEventPopupItem* page = _page.Get()) {
        page->Closed.Unsubscribe(_closed);
        page->EventStarted.Unsubscribe(_started);
        page->CollectCompleted.Unsubscribe(_collected);
    }
    _closed = _started = _collected = 0;
    _page.Reset();
}

void GameEventQueueCommand::UnhookPopup() {
    UnhookPage();
    if (EventPopup* popup = _popup.Get()) {
        popup->ShowStarted().Unsubscribe(_showStarted);
        popup->ShowCompleted().Unsubscribe(_showCompleted);
        popup->HideCompleted().Unsubscribe(_hideCompleted);
    }
    _showStarted = _showCompleted = _hideCompleted = 0;
    _popup.Reset();
}

void GameEventQueueCommand::Drop() { _gameEvent.reset(); }

void GameEventQueueCommand::OnDestructed() {
    if (IsCompleted()) {
        UnhookPopup();
        Drop();
        return;
    }
    // Dropped before it ran: its event is still created, and its day's page used up.
    EventManager* manager = _eventManager.Get();
    if (!manager) {
        UnhookPopup();
        Drop();
        return;
    }
    engine::Forget(DestructLater().BindTo(*manager), "dropped event page step");
}

engine::Task<> GameEventQueueCommand::DestructLater() {
    // shared_from_this needs a living shared owner, so OnDestructed has to be called before the
    // last one lets go; keep then holds the step until the cleanup below is done.
    const Self keep = std::static_pointer_cast<GameEventQueueCommand>(shared_from_this());
    engine::Task<> making = MakeSureOfEvent();
    co_await std::move(making);
    UnhookPopup();
    Drop();
}

}  // namespace game
