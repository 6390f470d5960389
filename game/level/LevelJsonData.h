#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/level/Difficulty.h"

namespace game {

// One level of the catalogue; a missing value falls back to the catalogue's meta values.
struct LevelJsonData {
    std::optional<game::Difficulty> Difficulty;
    std::optional<std::string> Language;
    std::optional<int> MaxRow;
    std::optional<int> GroupCount;
    // The level's groups, in order, as group references.
    std::vector<std::string> WordIDs;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("d", &LevelJsonData::Difficulty),
        engine::json::Member("l", &LevelJsonData::Language),
        engine::json::Member("r", &LevelJsonData::MaxRow),
        engine::json::Member("g", &LevelJsonData::GroupCount),
        engine::json::Member("ws", &LevelJsonData::WordIDs),
    };
};

}  // namespace game
