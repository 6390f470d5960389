/*
 * Saves, shows and grants a puzzle piece, all hinging on its date: without one there is no icon,
 * no grant and no "Date" key in the JSON.
 */
#include "game/rewards/PuzzlePieceReward.h"

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "framework/json/DateTimeParser.h"
#include "framework/serialization/CacheSystem.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/PuzzleLoader.h"
#include "game/daily/PuzzlePicture.h"

namespace game {

// A missing key leaves the field as it was, and so does a null "Date".
void PuzzlePieceReward::ReadJson(const engine::json::Value& value, PuzzlePieceReward& into) {
    Reward::ReadJson(value, into);
    if (const auto found = value.find("Date"); found != value.end() && !found->is_null())
        into.Date = framework::DateTimeParser::From(engine::json::Reader::ReadText(*found));
    if (const auto found = value.find("Piece"); found != value.end())
        into.Piece = engine::json::Reader::ReadInteger<int>(*found);
}

engine::json::Value PuzzlePieceReward::WriteJson(const PuzzlePieceReward& from, engine::json::Style style) {
    engine::json::Value object = Reward::WriteJson(from, style);
    if (from.Date) engine::json::Writer::Append(object, "Date", framework::DateTimeParser::To(*from.Date));
    engine::json::Writer::Append(object, "Piece", from.Piece);
    return object;
}

engine::Task<std::shared_ptr<engine::render::Sprite>> PuzzlePieceReward::GetIcon(engine::CancellationToken) {
    if (!Date) co_return nullptr;
    const PuzzleLoader::Entry month = PuzzleLoader::Get(*Date);
    // Gives no sprite when the month has no entry or its picture is absent, so callers must accept
    // null.
    co_return month && month->Picture ? month->Picture->PieceSprite(Piece) : nullptr;
}

std::string PuzzlePieceReward::GetUniqueKey() const {
    // The piece index is not part of the key: two pieces of one date share it, as do all undated
    // ones with the same ID.
    return GetID() + (Date ? Date->ToString() : std::string());
}

void PuzzlePieceReward::OnExecuted(bool isCompleted) {
    // Returns ahead of the base class too, so an undated piece does not count as executed there.
    if (!Date) return;
    framework::CacheSystem::Read<DailyChallengesPrefs>()->Add(*Date, DailyChallengeState::Completed);
    Reward::OnExecuted(isCompleted);
}

}  // namespace game
