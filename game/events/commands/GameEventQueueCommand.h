#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/queue/QueueCommand.h"

namespace game {

class BaseEventPopupItem;
class EventManager;
class EventPopup;
class GameEvent;

// Opens one event's page as a step of the popup queue, creating the event first when only its
// name is known. Over when the page has hidden after a close, when an ended event's claim has
// landed, or at once when the page cannot be shown; starting the event from its page cancels
// the queue behind it. Every way out unhooks the popup and lets go of the event.
class GameEventQueueCommand : public QueueCommand {
public:
    GameEventQueueCommand(EventManager& manager, std::shared_ptr<GameEvent> gameEvent, bool isAuto, int layer);
    // Layer 0; the event is created when the step begins.
    GameEventQueueCommand(EventManager& manager, std::string eventName, bool isAuto);

    const std::string& EventName() const { return _eventName; }
    const std::shared_ptr<GameEvent>& Event() const { return _gameEvent; }
    bool IsAuto() const { return _isAuto; }
    // The page belongs to the menu's popup.
    bool DependsOn(const engine::Scene& scene) const override;

protected:
    void OnBegin() override;
    void OnEnd() override {}
    void OnDestructed() override;

private:
    // Creates the event when only its name is known; uses up the day's automatic page.
    engine::Task<> MakeSureOfEvent();
    engine::Task<> Run();
    engine::Task<> DestructLater();
    void HookPopup(EventPopup& popup);
    void OnShowStarted(EventPopup& popup);
    void UnhookPage();
    void UnhookPopup();
    void Drop();

    engine::Ref<EventManager> _eventManager;
    std::shared_ptr<GameEvent> _gameEvent;
    std::string _eventName;
    bool _isAuto;
    bool _isCloseButtonClicked = false;
    engine::Ref<EventPopup> _popup;
    engine::Ref<BaseEventPopupItem> _page;
    engine::EventToken _showStarted = 0, _showCompleted = 0, _hideCompleted = 0;
    engine::EventToken _closed = 0, _started = 0, _collected = 0;
};

}  // namespace game
