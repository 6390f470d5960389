/*
 * Keeps one event's saved state as an editable document copied from the event store. Getters read
 * the copy and cope with a missing key, while each typed Set changes the copy and then calls
 * UpdateData, which passes the whole document back to the store. Reward lists are plain integers
 * that hold EventProgressState values, and the queries on them build on GetRewards.
 */
#include "game/events/BaseGameEventData.h"

#include <algorithm>
#include <stdexcept>

#include "game/events/PlayerData.h"
#include "game/player/User.h"

namespace game {

BaseGameEventData::BaseGameEventData(std::string name) : _eventName(std::move(name)) {
    std::optional<framework::JsonEditableData> stored = PlayerData::Events().GetPlayerCacheData(_eventName);
    if (!stored) throw std::runtime_error("the event \"" + _eventName + "\" has no saved state");
    const std::optional<std::int32_t> progress = stored->GetInt(ProgressKey);
    if (!progress) throw std::runtime_error("the saved state of \"" + _eventName + "\" has no \"Progress\"");
    // Taken over only after both checks have passed; the progress is also held apart, so
    // Progress() needs no lookup.
    _playerEventData = std::move(*stored);
    _progress = *progress;
}

void BaseGameEventData::SetProgress(int value) {
    _progress = value;
    Set(ProgressKey, value);
}

GameEventState BaseGameEventData::State() const {
    const std::optional<std::int32_t> state = _playerEventData.GetInt(StateKey);
    return state ? static_cast<GameEventState>(*state) : GameEventState::NotStart;
}

void BaseGameEventData::SetState(GameEventState state) { Set(StateKey, static_cast<int>(state)); }

// The first call without a stored level fixes the player's current one for this event: stored at
// level 12, it still returns 12 after the player reaches 15.
int BaseGameEventData::Level() {
    if (const std::optional<std::int32_t> level = _playerEventData.GetInt(LevelKey)) return *level;
    const int level = User::GetLevel();
    Set(LevelKey, level);
    return level;
}

bool BaseGameEventData::IsEnded() const { return PlayerData::Events().IsEnded(_eventName); }

// Also true when nothing has been won yet, so it does not by itself mean that the event is
// finished.
bool BaseGameEventData::IsClaimed() const { return !IsThereUnclaimedReward(); }

bool BaseGameEventData::IsCompleted() const {
    const std::vector<int> rewards = GetRewards(RewardsKey);
    // Any value but Empty counts as reached, so a last reward that is won but not yet claimed
    // completes the event too.
    return !rewards.empty() && rewards.back() != static_cast<int>(EventProgressState::Empty);
}

bool BaseGameEventData::IsThereUnclaimedReward() const {
    // GetAllRewards is virtual, so a derived class can widen the search beyond one list.
    const std::vector<int> all = GetAllRewards();
    return std::find(all.begin(), all.end(), static_cast<int>(EventProgressState::Win)) != all.end();
}

std::vector<int> BaseGameEventData::GetRewards(std::string_view key) const {
    if (key.empty()) key = RewardsKey;
    return _playerEventData.GetIntList(key).value_or(std::vector<int>{});
}

void BaseGameEventData::UpdateReward(int index, EventProgressState value, std::string_view key) {
    if (key.empty()) key = RewardsKey;
    std::vector<int> rewards = GetRewards(key);
    if (rewards.empty()) return;
    // An index outside the list throws std::out_of_range, a negative one included, since the cast
    // makes it huge.
    rewards.at(static_cast<std::size_t>(index)) = static_cast<int>(value);
    Set(key, rewards);
}

int BaseGameEventData::GetNextIndex(EventProgressState state, std::string_view key) const {
    const std::vector<int> rewards = GetRewards(key);
    const auto found = std::find(rewards.begin(), rewards.end(), static_cast<int>(state));
    // For {Win, Empty, Empty}, asking for Empty gives 1; a state not in the list, or a missing
    // list, gives -1.
    return found == rewards.end() ? -1 : static_cast<int>(found - rewards.begin());
}

int BaseGameEventData::GetInt(std::string_view key) const { return _playerEventData.GetInt(key).value_or(0); }

bool BaseGameEventData::GetBoolean(std::string_view key) const {
    return _playerEventData.GetBoolean(key).value_or(false);
}

std::optional<std::string> BaseGameEventData::GetString(std::string_view key) const {
    return _playerEventData.GetString(key);
}

void BaseGameEventData::Set(std::string_view key, int value) {
    _playerEventData.AddNumber(key, static_cast<std::int32_t>(value));
    UpdateData();
}

void BaseGameEventData::Set(std::string_view key, bool value) {
    _playerEventData.AddBoolean(key, value);
    UpdateData();
}

void BaseGameEventData::Set(std::string_view key, std::string value) {
    _playerEventData.AddString(key, std::move(value));
    UpdateData();
}

void BaseGameEventData::Set(std::string_view key, const std::vector<int>& value) {
    _playerEventData.AddNumberList(key, std::make_shared<framework::JsonInt32List>(value.begin(), value.end()));
    UpdateData();
}

void BaseGameEventData::UpdateData() { PlayerData::Events().UpdatePlayerData(_eventName, _playerEventData); }

}  // namespace game
