#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/events/BaseGameEventData.h"
#include "game/events/missions/IGameEventDataHasMissions.h"

namespace game {

// The saved state of a currency challenge: the VIP pass flag and one mission entry per mission of
// the board, index-aligned with the definition. Without the pass nothing counts as won: the
// board is claimed and never completed.
class CurrencyChallengeEventData : public BaseGameEventData, public IGameEventDataHasMissions {
public:
    static constexpr std::string_view VipKey = "VIP";

    // Reads the mission list; an empty or non-object element becomes a fresh entry in its place.
    explicit CurrencyChallengeEventData(std::string name);

    framework::JsonEditableData& PlayerEventData() override { return BaseGameEventData::PlayerEventData(); }
    int Level() override { return BaseGameEventData::Level(); }
    void UpdateData() override { BaseGameEventData::UpdateData(); }
    std::vector<framework::JsonEditableData>& Missions() override { return _missions; }
    std::string GetMissionKey() const override { return _missionKey; }

    bool IsVIP() const { return GetBoolean(VipKey); }
    bool GetVIP() const override { return IsVIP(); }
    void SetVIP(bool value) { Set(VipKey, value); }

    // Which mission indexes play; the others (unreadable definitions) count for nothing. All
    // entries play until this is called.
    void SetPlayableMissions(std::vector<bool> playable) { _playable = std::move(playable); }

    // One entry per mission: a missing list gets fresh entries, a short one is padded, a repaired
    // one is stored; saved once when anything changed.
    void PrepareMissionsData(int missionCount);
    // Null past the end of the list.
    framework::JsonEditableData* GetMissionData(int index);
    EventProgressState GetMissionState(int index) const;
    // Sets the entry's state to claimed, stores the list and saves; false past the end.
    bool UpdateMissionClaimed(int index);
    // In memory only, after the store rolled a claim back: the entry is won again.
    void RevertMissionClaim(int index);
    // Won, playable entries in index order; none without the pass.
    std::vector<int> GetUnclaimedMissionIndexes() const;
    // Some playable entry is won, pass or not.
    bool IsThereAnyUnClaimedMissions() const;

    bool IsClaimed() const override;
    bool IsCompleted() const override;

private:
    bool Plays(std::size_t index) const { return _playable.empty() || (index < _playable.size() && _playable[index]); }
    std::size_t PlayableCount() const;

    std::string _missionKey;
    std::vector<framework::JsonEditableData> _missions;
    std::vector<bool> _playable;
    bool _repaired = false;
};

}  // namespace game
