/*
 * Tests the planning of the menu's road of five level circles without an engine or a scene.
 * Catalogue builds the level data, LevelRoad::Plan turns a player's level and that data into
 * stops, and Looks and Numbers reduce the stops to a string and a list that a table row can state.
 * LastLevel is tested by itself because it decides where the road ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/menu/LevelRoad.h"

using game::Difficulty;
using game::LevelRoad;
using game::LevelsData;

namespace {

// Levels 1..last, with the hard ones listed; `missing` are left out; `meta` is the default.
LevelsData Catalogue(int last, std::vector<int> hard = {}, std::vector<int> missing = {},
                     Difficulty meta = Difficulty::EASY) {
    LevelsData data;
    data.Meta.Difficulty = meta;
    for (int n = 1; n <= last; ++n) {
        if (std::find(missing.begin(), missing.end(), n) != missing.end()) continue;
        game::LevelJsonData level;
        // Only hard levels get a difficulty of their own. The others stay without one, so the meta
        // default decides for them; the hardByDefault row relies on this.
        if (std::find(hard.begin(), hard.end(), n) != hard.end()) level.Difficulty = Difficulty::HARD;
        data.Levels.emplace(std::to_string(n), level);
    }
    return data;
}

// One character per circle: '-' hidden, 'H' hard, 'C' current (blue), 'o' plain.
std::string Looks(const LevelRoad::Stops& stops) {
    std::string looks;
    // The order matters: hidden wins over everything, and hard wins over current. A hard current
    // level therefore gives 'H', as in "HoHoo" for level 5.
    for (const auto& stop : stops) looks += !stop.visible ? '-' : stop.hard ? 'H' : stop.current ? 'C' : 'o';
    return looks;
}

std::vector<int> Numbers(const LevelRoad::Stops& stops) {
    std::vector<int> numbers;
    for (const auto& stop : stops)
        if (stop.visible) numbers.push_back(stop.number);
    return numbers;
}

}  // namespace

TEST(LevelRoadTest, PlansTheRoadUpToTheCatalogueEnd) {
    const LevelsData hardAtThird = Catalogue(100, {5, 7});
    const LevelsData withGap = Catalogue(100, {}, {4});
    const LevelsData shortOne = Catalogue(12, {12});
    const LevelsData hardByDefault = Catalogue(20, {}, {}, Difficulty::HARD);
    const LevelsData empty;
    struct Row {
        const char* name;
        int level;
        const LevelsData* catalogue;
        std::string looks;
        std::vector<int> numbers;
    };
    // With 12 levels, a player at 10 sees three circles, and a player at 40 is brought back to
    // level 12. Without any levels there is no end to stop at, so all five circles show plain
    // numbers.
    const Row rows[] = {
        {"hard levels ahead are marked, the first is blue", 3, &hardAtThird, "CoHoH", {3, 4, 5, 6, 7}},
        {"a hard current level is not blue", 5, &hardAtThird, "HoHoo", {5, 6, 7, 8, 9}},
        {"a number the catalogue lacks is plain", 2, &withGap, "Coooo", {2, 3, 4, 5, 6}},
        {"circles past the last level are hidden", 10, &shortOne, "CoH--", {10, 11, 12}},
        {"the last level alone", 12, &shortOne, "H----", {12}},
        {"a player past the end sees the last level", 40, &shortOne, "H----", {12}},
        {"the meta default makes levels without their own value hard",
         1,
         &hardByDefault,
         "HHHHH",
         {1, 2, 3, 4, 5}},
        {"an empty catalogue gives plain numbers", 7, &empty, "Coooo", {7, 8, 9, 10, 11}},
        {"no catalogue gives plain numbers", 7, nullptr, "Coooo", {7, 8, 9, 10, 11}},
    };
    for (const Row& row : rows) {
        const LevelRoad::Stops stops = LevelRoad::Plan(row.level, row.catalogue);
        EXPECT_EQ(Looks(stops), row.looks) << row.name;
        EXPECT_EQ(Numbers(stops), row.numbers) << row.name;
    }
}

TEST(LevelRoadTest, LastLevelIsTheHighestNumberNotTheLastKeyInTextOrder) {
    LevelsData data = Catalogue(10);
    // A key that is not a number must be passed over rather than break the search or count as
    // level 9.
    data.Levels.emplace("level9", game::LevelJsonData{});
    // "9" sorts after "10" as text.
    EXPECT_EQ(LevelRoad::LastLevel(data), 10);
    // No value, rather than zero, tells an empty catalogue from one with a last level.
    EXPECT_EQ(LevelRoad::LastLevel(LevelsData{}), std::nullopt);
}
