/*
 * Shuffles the indexes of a level's groups with a seeded generator, then draws one word from each
 * of the first few. The result depends on the number and order of draws, so adding or moving a
 * draw changes the words chosen after it.
 */
#include "game/events/wordpoints/WordSelector.h"

#include <algorithm>
#include <numeric>

#include "engine/util/SeededRandom.h"
#include "engine/util/StableHash.h"
#include "framework/core/Debugger.h"

namespace game {

int WordSelector::Seed() { return engine::StableHash::Of(std::string_view()); }

std::pair<std::vector<std::string>, int> WordSelector::SelectDeterministicWords(const Level& level) {
    const int wanted = level.difficulty == Difficulty::HARD ? 3 : 2;
    // Local and seeded anew on each call, so earlier selections have no influence.
    engine::SeededRandom random(Seed());
    std::vector<std::string> result;
    if (level.titles.size() < 2) {
        framework::Debugger::LogWarning(TooFewGroupsWarning);
        return {result, wanted};
    }
    // Five groups give candidates 0 to 3, which leaves out group 4.
    std::vector<int> candidates(level.titles.size() - 1);
    std::iota(candidates.begin(), candidates.end(), 0);
    // Shuffles from the back: each round swaps a drawn place with the last open one. Four
    // candidates need three draws, with n at 4, 3 and 2.
    for (int n = static_cast<int>(candidates.size()); n >= 2; --n) {
        const int k = random.Next(n);
        std::swap(candidates[static_cast<std::size_t>(k)], candidates[static_cast<std::size_t>(n - 1)]);
    }
    const std::size_t taken = std::min(static_cast<std::size_t>(wanted), candidates.size());
    for (std::size_t c = 0; c < taken; ++c) {
        const auto& group = level.titles[static_cast<std::size_t>(candidates[c])];
        // An empty group uses up its place without a replacement, so fewer words than wanted may
        // come back.
        if (!group || group->words.empty()) continue;
        const int i = random.Next(static_cast<int>(group->words.size()));
        result.push_back(group->words[static_cast<std::size_t>(i)]);
    }
    return {result, wanted};
}

}  // namespace game
