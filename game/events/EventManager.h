#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/bundles/AssetHandle.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseComponent.h"
#include "game/clock/IUpdateable.h"
#include "game/events/DummyEventButton.h"
#include "game/events/EventButton.h"
#include "game/events/GameEventPeriod.h"

namespace game {

class GameEvent;
class LevelManager;
class Reward;
struct EventVisualData;
class EventPopup;
class IPopup;
struct LevelCreatedData;

// Runs the live events: creates one object per scheduled event the player may join when the menu
// first starts, gives each a menu button, advances them on the clock's tick and hands the running
// level's events to the events that follow it. One instance lives on the loading root and
// survives scene changes.
class EventManager : public framework::BaseComponent, public IUpdateable {
public:
    // One created event.
    struct EventData {
        GameEventPeriod Period;
        std::shared_ptr<game::GameEvent> GameEvent;
        engine::sdk::AssetHandle VisualHandle;
        std::shared_ptr<const EventVisualData> Visual;
        engine::Ref<EventButton> RealButton;
        std::shared_ptr<DummyEventButton> Dummy;
        engine::EventToken ClickToken = 0;
        // The live button; none once a real one went with its scene.
        IEventButton* Button() const;
    };

    static EventManager* Instance();

    engine::Event<EventManager&> Initialized;

    bool IsInitialized() const { return _isInitialized; }

    // Started without waiting by the menu at each of its starts, with the menu's button places.
    engine::Task<> Initialize(std::vector<engine::Ref<engine::GameObject>> places);
    // Null when the event cannot be created (logged). Callers ask only for names without an entry.
    engine::Task<std::shared_ptr<GameEvent>> CreateEvent(std::string name);
    void EventBegin(GameEvent& gameEvent);
    // Queues the event's page (not automatic, layer 0) and starts the queue; -1 puts it behind
    // the event pages at the head of layer 0.
    void EnqueueGameEvent(std::shared_ptr<GameEvent> gameEvent, int index);
    // Opens the event's page in the popup; false when the event or its look has no page to show.
    bool ShowEventPopup(std::shared_ptr<GameEvent> gameEvent, bool isAuto);
    // How many event page steps stand at the head of layer 0 of the popup queue.
    static int GetGameEventInsertIndex();
    // The scene's event popup; none outside the menu.
    EventPopup* Popup();
    void RemoveEvent(const std::string& name);

    // Registers the events' pass products with the installed purchase service, so every delivery
    // of one unlocks its event; called by start-up before the store answers, and by Initialize.
    void HookPurchases();

    void SetLevelManagerEvents(LevelManager& levelManager);
    void RemoveLevelManagerEvents(LevelManager& levelManager);
    std::vector<std::shared_ptr<Reward>> GetLoseableRewards() const;
    std::vector<std::shared_ptr<Reward>> GetGainedRewards() const;

    void OnUpdated() override;
    void OnFocused(bool, float) override {}

    // A new list, in creation order.
    std::vector<const EventData*> EventDatas() const;
    const EventData* Find(const std::string& name) const;
    // The events that follow the running level.
    const std::vector<std::shared_ptr<GameEvent>>& EligibleEvents() const { return _notifEligibleEvents; }
    const std::vector<std::string>& NotAvailableEvents() const { return _notAvailableEvents; }

    // The first created event of class T (with that name); null while not initialized.
    template <class T>
    std::shared_ptr<T> GetEvent(const std::string& eventName = {}) const {
        if (!_isInitialized) return nullptr;
        for (const std::string& name : _order) {
            if (!eventName.empty() && name != eventName) continue;
            if (auto found = std::dynamic_pointer_cast<T>(_events.at(name).GameEvent)) return found;
        }
        return nullptr;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RebuildButtons();
    void CreateButton(EventData& entry, GameEventState state);
    void DropButton(EventData& entry);
    void OnButtonClick(const std::string& eventName);
    void OnPopupHideStarted(EventPopup& popup);
    void OnStartLevelSucceded();
    void OnLevelCreated(const LevelCreatedData& data);
    void OnLevelSucceded();
    void OnLevelQuit();

    std::vector<engine::Ref<engine::GameObject>> _buttonsParents;
    std::map<std::string, EventData> _events;
    std::vector<std::string> _order;
    std::vector<std::string> _notAvailableEvents;
    std::vector<std::shared_ptr<GameEvent>> _notifEligibleEvents;
    std::vector<std::pair<engine::Ref<LevelManager>, std::vector<engine::EventToken>>> _levelTokens;
    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _registered = false;
    bool _resolverRegistered = false;
    engine::Ref<EventPopup> _popup;
    engine::EventToken _popupShowStarted = 0, _popupHideStarted = 0;
};

}  // namespace game
