/*
 * Plans the road by finding the catalogue's last level, fixing the first number from it, and then
 * filling the stops in ascending order.
 */
#include "game/menu/LevelRoad.h"

#include <charconv>
#include <string>

namespace game {

std::optional<int> LevelRoad::LastLevel(const LevelsData& catalogue) {
    std::optional<int> last;
    for (const auto& [key, level] : catalogue.Levels) {
        int number = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        // The whole key must be a number that fits an int: "12" counts, while "12a" is skipped.
        if (error != std::errc() || end != key.data() + key.size()) continue;
        if (!last || number > *last) last = number;
    }
    return last;
}

std::optional<Difficulty> LevelRoad::DifficultyOf(const LevelsData& catalogue, int level) {
    const auto found = catalogue.Levels.find(std::to_string(level));
    if (found == catalogue.Levels.end()) return std::nullopt;
    return found->second.Difficulty.value_or(catalogue.Meta.Difficulty);
}

LevelRoad::Stops LevelRoad::Plan(int level, const LevelsData* catalogue) {
    Stops stops;
    const std::optional<int> last = catalogue ? LastLevel(*catalogue) : std::nullopt;
    // With 50 as the last level, a player at 53 starts at 50 and the other four circles are
    // hidden; a player at 48 sees 48, 49 and 50.
    const int first = last && level > *last ? *last : level;
    for (int i = 0; i < Length; ++i) {
        Stop& stop = stops[static_cast<std::size_t>(i)];
        stop.number = first + i;
        if (last && stop.number > *last) {
            stop.visible = false;
            continue;
        }
        // The catalogue is dereferenced only when last is set, which implies it is not null.
        stop.hard = last && DifficultyOf(*catalogue, stop.number) == Difficulty::HARD;
        stop.current = i == 0 && !stop.hard;
    }
    return stops;
}

}  // namespace game
