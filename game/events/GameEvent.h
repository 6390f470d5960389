#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Family.h"
#include "engine/json/Member.h"
#include "game/events/GameEventPeriod.h"
#include "game/events/GameEventState.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace game {

class BaseGameEventData;
class EventManager;
class EventsShowData;
class EventStatisticData;
struct EventVisualData;
class Reward;
struct LevelCreatedData;

// One live event, read from its remote definition ("EventData"). The kinds derive from it; the
// manager owns it (shared), looks-ups and rewards keep it weakly.
class GameEvent : public std::enable_shared_from_this<GameEvent> {
public:
    // A step position of stepped progress: step reached, progress inside it, its target.
    struct ProgressValue {
        int Index = 0;
        int Min = 0;
        int Max = 0;
        bool operator==(const ProgressValue&) const = default;
    };

    virtual ~GameEvent() = default;
    static const engine::json::Family<GameEvent>& JsonFamily();

    engine::Event<GameEvent&> Completed;
    engine::Event<GameEvent&> Collected;
    engine::Event<GameEvent&> CollectStarted;

    // Carried for the kinds: they use ID as the icon name.
    std::string ID;
    int Priority = 0;

    const std::string& EventName() const { return _eventName; }
    // "As", or the event name when it is empty.
    std::string Asset() const { return _asset.empty() ? _eventName : _asset; }
    int Place() const { return _place.value_or(0); }
    bool IsRunning() const { return _isRunning; }
    bool IsInitialized() const { return _isInitialized; }
    std::shared_ptr<BaseGameEventData> Data() const { return _data; }
    std::shared_ptr<const EventVisualData> VisualData() const { return _visualData; }
    EventManager* Manager() const { return _manager; }

    virtual int ShowDataDelay() const { return 1440; }
    // Makes the state object of this kind for the name.
    virtual std::shared_ptr<BaseGameEventData> MakeData(const std::string& name) const;
    virtual EventType Type() const = 0;
    virtual bool IsNewsPopupShow() const = 0;
    virtual bool IsEndPopupShow() const = 0;
    virtual bool IsActiveOnDailyGames() const = 0;

    // Throws when the name has no loadable saved state.
    virtual void Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                            EventManager* manager);
    virtual std::optional<GameEventPeriod> GetPeriod() const;
    // Clean-up when the manager discards the event.
    virtual void Remove() {}
    virtual void OnCollectRewardsStarted() { CollectStarted.Raise(*this); }
    virtual void OnCollectRewardsCompleted() { Collected.Raise(*this); }
    virtual void OnCompleted();
    virtual void OnLevelSucceded() {}
    virtual void OnLevelCreated(const LevelCreatedData&) {}
    virtual void OnLevelQuit() {}
    // Once per calendar day of the clock; calling it uses up the day.
    virtual bool CanShowed();
    virtual bool IsAvailable() const { return true; }
    virtual void OnUpdated(GameEventPeriod&) {}
    virtual std::vector<std::shared_ptr<Reward>> ClaimAndUpdateRemainingRewards() = 0;
    virtual bool CheckCompleted() const;
    virtual bool IsEligibleForNotifs(bool isDailyGame) const;
    virtual bool IsEligibleForProgressUpdate() const;
    virtual void OnEventStateTurnToStart();
    virtual void AddEventStartedAnalyticProps(AnalyticsParameters&) {}
    virtual void AddEventEndedAnalyticProps(AnalyticsParameters&) {}
    virtual void AddEventCompletedAnalyticProps(AnalyticsParameters&) {}

    void Begin();
    void End();
    void Update(GameEventPeriod& period) { OnUpdated(period); }
    void Destruct();
    void AddProgress(int value);

    GameEventState State() const;
    void SetState(GameEventState state);
    bool IsCompleted() const;
    bool IsClaimed() const;
    bool IsEnded() const;
    void RemoveShowed();
    // Reason = event name; the default analytics parameters copied into the reward's Props.
    void AddDefaultPropToReward(Reward& reward) const;
    // "event_name", "event_id" and "level" (the player's level plus levelOffset).
    AnalyticsParameters GetDefaultProps(int levelOffset) const;

protected:
    virtual void OnBegan() = 0;
    virtual void OnEnded() = 0;
    virtual void OnDestructed();
    virtual void OnProgressChanged(int amount) = 0;

    std::string _eventName;
    std::string _asset;
    std::optional<int> _place;
    std::shared_ptr<BaseGameEventData> _data;
    std::shared_ptr<const EventVisualData> _visualData;
    std::shared_ptr<EventsShowData> _showedData;
    std::shared_ptr<EventStatisticData> _statisticData;
    EventManager* _manager = nullptr;
    bool _isRunning = false;
    bool _isInitialized = false;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("ID", &GameEvent::ID),
        engine::json::Member("Priority", &GameEvent::Priority),
        engine::json::Member("As", &GameEvent::_asset),
        engine::json::Member("Pl", &GameEvent::_place),
    };
};

}  // namespace game
