#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/util/DateTime.h"
#include "game/rewards/Reward.h"

namespace game {

// One piece of a month picture, won with a daily puzzle. Executing it records its day won; its
// icon is the piece itself. Pieces of different days never merge.
class PuzzlePieceReward : public Reward {
public:
    PuzzlePieceReward() { Amount = 1; }

    // Reads and writes "Date" and "Piece" beside the family's keys.
    static void ReadJson(const engine::json::Value& value, PuzzlePieceReward& into);
    static engine::json::Value WriteJson(const PuzzlePieceReward& from, engine::json::Style style);

    // The daily puzzle's date; its month names the picture.
    std::optional<engine::DateTime> Date;
    // The piece's index in the month picture (0-based).
    int Piece = 0;

    RewardType Type() const override { return RewardType::PuzzlePiece; }
    std::string GetFormatedAmount() const override { return {}; }
    // The piece of the loaded month picture; none without a date or a picture.
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token) override;
    std::string GetUniqueKey() const override;

protected:
    // Without a date nothing happens at all.
    void OnExecuted(bool isCompleted) override;
    // The day's record is the piece's only save.
    void Save() override {}
    void SendAnalytics() override {}
};

}  // namespace game
