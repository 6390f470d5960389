#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/json/JsonEditableData.h"
#include "game/events/GameEventState.h"

namespace game {

// The player's saved state of one event: a private copy of the stored document, written back
// whole to the event store on every change. Made once per event name (GameEventDataManager).
class BaseGameEventData {
public:
    static constexpr std::string_view ProgressKey = "Progress";
    static constexpr std::string_view StateKey = "S";
    static constexpr std::string_view RewardsKey = "Rws";
    static constexpr std::string_view LevelKey = "Lvl";
    static constexpr std::string_view StartedKey = "E";

    // Throws when the name has no stored state or the state has no "Progress".
    explicit BaseGameEventData(std::string name);
    virtual ~BaseGameEventData() = default;

    const std::string& EventName() const { return _eventName; }
    virtual framework::JsonEditableData& PlayerEventData() { return _playerEventData; }
    virtual void SetPlayerEventData(framework::JsonEditableData data) { _playerEventData = std::move(data); }

    int Progress() const { return _progress; }
    void SetProgress(int value);
    GameEventState State() const;
    void SetState(GameEventState state);
    // "Lvl" when present; else the player's level, written under "Lvl".
    virtual int Level();
    virtual bool IsEnded() const;
    // No reward is won and unclaimed.
    virtual bool IsClaimed() const;
    // The reward list is not empty and its last entry is reached.
    virtual bool IsCompleted() const;
    bool IsThereUnclaimedReward() const;
    virtual std::vector<int> GetAllRewards() const { return GetRewards(RewardsKey); }
    virtual std::vector<std::string> GetRewardKeys() const { return {std::string(RewardsKey)}; }
    std::vector<int> GetRewards(std::string_view key) const;
    void UpdateReward(int index, EventProgressState value, std::string_view key = {});
    int GetNextIndex(EventProgressState state, std::string_view key = {}) const;
    bool IsEventStarted() const { return GetBoolean(StartedKey); }
    void UpdateEventStartState() { Set(StartedKey, true); }

    int GetInt(std::string_view key) const;
    bool GetBoolean(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    void Set(std::string_view key, int value);
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, std::string value);
    void Set(std::string_view key, const std::vector<int>& value);
    // Hands the whole document to the store; a deleted state stays deleted.
    virtual void UpdateData();

protected:
    std::string _eventName;
    int _progress = 0;
    framework::JsonEditableData _playerEventData;
};

// The state of a kind that adds nothing.
class GameEventData : public BaseGameEventData {
public:
    using BaseGameEventData::BaseGameEventData;
};

}  // namespace game
