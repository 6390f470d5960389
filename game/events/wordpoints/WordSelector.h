#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/level/Level.h"

namespace game {

// Chooses the words of a level that carry word-point tokens; the same level always gives the same
// words, so a resumed level puts its tokens where they were.
class WordSelector {
public:
    static constexpr const char* TooFewGroupsWarning = "Yetersiz title sayısı! En az 2 title gerekli.";

    // The chosen words and how many were wanted (3 on hard levels, else 2). The last group never
    // carries a token; a level with fewer than two groups gets none, with a warning.
    static std::pair<std::vector<std::string>, int> SelectDeterministicWords(const Level& level);
    // Levels carry no name, so every level seeds its draws with the hash of the empty name.
    static int Seed();
};

}  // namespace game
