/*
 * Ties the daily-puzzle goal to level results: BaseMission keeps the count and state, while this
 * type supplies the kind, the title text and the subscription.
 */
#pragma once

#include <string>

#include "framework/aggregator/ISubscriber.h"
#include "game/level/LevelMessages.h"
#include "game/events/missions/BaseMission.h"

namespace game {

// Counts won daily puzzles.
class CompleteDailyChallenge : public BaseMission, public framework::Receives<LevelResultMessage> {
public:
    MissionType Type() const override { return MissionType::CompleteDailyChallenge; }
    std::string Name() const override { return "daily"; }
    void OnReceiveMessage(const LevelResultMessage& message) override;

    // Reuses the base list, so this kind reads no fields of its own.
    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Complete {0} daily challenges."; }
    void Attach() override;
    void Detach() override;
};

}  // namespace game
