/*
 * Keeps the mission entries of one challenge in memory and answers what is won, claimed or
 * complete. The constructor reads the saved list, PrepareMissionsData brings it up to the board's
 * length, and an entry is then found by its mission index. Until SetPlayableMissions is called
 * every entry counts, later just those the mask allows. UpdateMissionClaimed changes an entry and
 * saves, while RevertMissionClaim undoes that in memory.
 */
#include "game/events/currency/CurrencyChallengeEventData.h"

#include <algorithm>
#include <utility>

#include "framework/core/Debugger.h"
#include "framework/json/JsonValue.h"
#include "game/config/ShortKeysManager.h"
#include "game/events/missions/BaseMission.h"

namespace game {
namespace {

const std::string& RewardStateKey() {
    static const std::string key = ShortKeysManager::ToShort("Reward");
    return key;
}

}  // namespace

CurrencyChallengeEventData::CurrencyChallengeEventData(std::string name) : BaseGameEventData(std::move(name)) {
    // A saved list under "Ms" is read from there; otherwise the key is the short form of
    // "Missions". GetMissionKey hands out the key chosen here.
    _missionKey = _playerEventData.ContainsKey("Ms") ? std::string("Ms") : ShortKeysManager::ToShort("Missions");
    const std::shared_ptr<framework::JsonList> list = _playerEventData.GetObjectList(_missionKey);
    if (!list) return;
    for (const framework::JsonValue& element : *list) {
        // An element may hold its object in either of two forms, as JsonData or as a shared map;
        // an empty object in either form counts as unreadable.
        if (const auto* data = element.GetIf<framework::JsonData>(); data && !data->BaseData()->Empty()) {
            _missions.emplace_back(*data);
        } else if (const auto* map = element.GetIf<std::shared_ptr<framework::JsonMap>>(); map && *map && !(*map)->Empty()) {
            _missions.emplace_back(**map);
        } else {
            // Dropping it would move every later entry onto the wrong mission.
            _missions.push_back(BaseMission::GetDefaultData());
            _repaired = true;
        }
    }
    if (_repaired)
        framework::Debugger::LogWarning("CurrencyChallengeEventData: \"" + _eventName +
                                        "\" had unreadable mission entries; fresh ones took their places");
}

void CurrencyChallengeEventData::PrepareMissionsData(int missionCount) {
    const std::size_t wanted = missionCount > 0 ? static_cast<std::size_t>(missionCount) : 0;
    // Reading the flag also clears it, so repaired entries cause one save, not one per begin. With
    // three saved entries and five missions, two fresh ones are added and saved together; an empty
    // list is filled the same way, without a warning.
    bool changed = std::exchange(_repaired, false);
    if (!_missions.empty() && _missions.size() < wanted) {
        framework::Debugger::LogWarning("CurrencyChallengeEventData: \"" + _eventName + "\" saved " +
                                        std::to_string(_missions.size()) + " mission entries for " +
                                        std::to_string(wanted) + " missions; fresh entries fill the rest");
    } else if (_missions.size() > wanted) {
        framework::Debugger::LogWarning("CurrencyChallengeEventData: \"" + _eventName + "\" saved " +
                                        std::to_string(_missions.size()) + " mission entries for " +
                                        std::to_string(wanted) + " missions; the extra ones are unused");
    }
    while (_missions.size() < wanted) {
        _missions.push_back(BaseMission::GetDefaultData());
        changed = true;
    }
    if (changed) UpdateMissionProgress();
}

// The pointer goes into the vector and is good only until the list grows.
framework::JsonEditableData* CurrencyChallengeEventData::GetMissionData(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _missions.size()) return nullptr;
    return &_missions[static_cast<std::size_t>(index)];
}

EventProgressState CurrencyChallengeEventData::GetMissionState(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _missions.size()) return EventProgressState::Empty;
    return static_cast<EventProgressState>(
        _missions[static_cast<std::size_t>(index)].GetInt(RewardStateKey()).value_or(-1));
}

bool CurrencyChallengeEventData::UpdateMissionClaimed(int index) {
    framework::JsonEditableData* entry = GetMissionData(index);
    if (!entry) return false;
    entry->AddNumber(RewardStateKey(), static_cast<std::int32_t>(EventProgressState::Claim));
    UpdateMissionProgress();
    return true;
}

// Both marks a claim sets are put back, the entry's state and the number in the reward list.
// GetRewards returns a separate vector, so the edited list is stored again as a whole.
void CurrencyChallengeEventData::RevertMissionClaim(int index) {
    framework::JsonEditableData* entry = GetMissionData(index);
    if (!entry) return;
    entry->AddNumber(RewardStateKey(), static_cast<std::int32_t>(EventProgressState::Win));
    std::vector<int> rewards = GetRewards(RewardsKey);
    if (static_cast<std::size_t>(index) < rewards.size()) {
        rewards[static_cast<std::size_t>(index)] = static_cast<int>(EventProgressState::Win);
        _playerEventData.AddNumberList(RewardsKey,
                                       std::make_shared<framework::JsonInt32List>(rewards.begin(), rewards.end()));
    }
}

std::vector<int> CurrencyChallengeEventData::GetUnclaimedMissionIndexes() const {
    std::vector<int> indexes;
    if (!IsVIP()) return indexes;
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        if (Plays(i) && GetMissionState(static_cast<int>(i)) == EventProgressState::Win)
            indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

bool CurrencyChallengeEventData::IsThereAnyUnClaimedMissions() const {
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        if (Plays(i) && GetMissionState(static_cast<int>(i)) == EventProgressState::Win) return true;
    }
    return false;
}

// Without the pass nothing is owed, so won entries do not hold the board open; with it, a single
// won entry makes this false.
bool CurrencyChallengeEventData::IsClaimed() const { return !IsVIP() || !IsThereAnyUnClaimedMissions(); }

std::size_t CurrencyChallengeEventData::PlayableCount() const {
    if (_playable.empty()) return _missions.size();
    return static_cast<std::size_t>(std::count(_playable.begin(), _playable.end(), true));
}

bool CurrencyChallengeEventData::IsCompleted() const {
    if (!IsVIP()) return false;
    // A mission without its entry yet is not claimed.
    const std::size_t needed = _playable.empty() ? _missions.size() : _playable.size();
    // Without the zero check, a board whose mask allows no mission would pass the loop untested
    // and count as complete. With five missions and the third unplayable, five entries must exist
    // and four must be claimed.
    if (_missions.size() < needed || PlayableCount() == 0) return false;
    for (std::size_t i = 0; i < needed; ++i) {
        if (Plays(i) && GetMissionState(static_cast<int>(i)) != EventProgressState::Claim) return false;
    }
    return true;
}

}  // namespace game
