#pragma once

#include <string>
#include <vector>

#include "framework/json/JsonEditableData.h"

namespace game {

// An event state that keeps mission entries, index-aligned with the mission definitions.
class IGameEventDataHasMissions {
public:
    virtual ~IGameEventDataHasMissions() = default;
    virtual framework::JsonEditableData& PlayerEventData() = 0;
    // Each entry shares its map with the mission that writes it.
    virtual std::vector<framework::JsonEditableData>& Missions() = 0;
    virtual int Level() = 0;
    virtual void UpdateData() = 0;
    virtual bool GetVIP() const = 0;
    virtual std::string GetMissionKey() const;
    // Writes the mission list into the state under GetMissionKey, then saves the state.
    virtual void UpdateMissionProgress();
};

// The mission progress and reward state as one value.
struct MissionProgressAndRewardData {
    int progress = 0;
    int state = -1;
};

}  // namespace game
