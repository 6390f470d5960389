#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/json/Member.h"
#include "game/level/LevelJsonData.h"
#include "game/level/LevelMetaData.h"

namespace game {

// The level catalogue: meta values and the levels by their number written in decimal. A fresh
// one has an empty level map; the meta values are always there.
struct LevelsData {
    LevelMetaData Meta;
    std::map<std::string, LevelJsonData> Levels;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("Meta", &LevelsData::Meta),
        engine::json::Member("Levels", &LevelsData::Levels),
    };
};

}  // namespace game
