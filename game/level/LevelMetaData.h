/*
 * Binds four short JSON keys to typed fields for the engine's JSON reader, so renaming a key
 * breaks reading of existing data.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Member.h"
#include "game/level/Difficulty.h"

namespace game {

// The catalogue-wide values a level record may leave out.
struct LevelMetaData {
    game::Difficulty Difficulty = game::Difficulty::UNKNOWN;
    // Empty optionals tell a missing value from a real zero or empty string.
    std::optional<std::string> Language;
    std::optional<int> MaxRow;
    std::optional<int> GroupCount;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("d", &LevelMetaData::Difficulty),
        engine::json::Member("l", &LevelMetaData::Language),
        engine::json::Member("r", &LevelMetaData::MaxRow),
        engine::json::Member("g", &LevelMetaData::GroupCount),
    };
};

}  // namespace game
