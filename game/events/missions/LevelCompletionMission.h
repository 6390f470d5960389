/*
 * Ties the numbered-level goal to level results; the base class stores the progress and decides
 * when it is won, and this type names the kind and its source.
 */
#pragma once

#include <string>

#include "framework/aggregator/ISubscriber.h"
#include "game/level/LevelMessages.h"
#include "game/events/missions/BaseMission.h"

namespace game {

// Counts won numbered levels.
class LevelCompletionMission : public BaseMission, public framework::Receives<LevelResultMessage> {
public:
    MissionType Type() const override { return MissionType::LevelCompletion; }
    std::string Name() const override { return "level_complete"; }
    void OnReceiveMessage(const LevelResultMessage& message) override;

    // Same JSON fields as the base, with none added.
    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Complete {0} levels."; }
    void Attach() override;
    void Detach() override;
};

}  // namespace game
