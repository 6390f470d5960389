#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Member.h"
#include "game/level/Level.h"
#include "game/level/LevelJsonData.h"
#include "game/level/LevelMetaData.h"

namespace game {

// The level catalogue: meta values and the levels by their number written in decimal. A fresh
// one has an empty level map; the meta values are always there.
struct LevelsData {
    LevelMetaData Meta;
    std::map<std::string, LevelJsonData> Levels;

    // A new level for the number with the meta values and the fixed defaults applied; none when
    // the catalogue has no record for it. Throws as the record form does.
    std::optional<Level> GetLevel(int level) const;
    // A level built from a whole or partial record against the group tables of the remote
    // configuration. Throws std::runtime_error without those tables, std::invalid_argument for a
    // variant that is not a number and std::out_of_range for one the group does not have.
    static Level GetLevel(const LevelJsonData& data);
    // The level's record with only the meta values applied (missing ones written as null), as
    // JSON text; none as GetLevel.
    std::optional<std::string> GetLevelJson(int level) const;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("Meta", &LevelsData::Meta),
        engine::json::Member("Levels", &LevelsData::Levels),
    };

private:
    std::optional<LevelJsonData> WithMeta(int level) const;
};

}  // namespace game
