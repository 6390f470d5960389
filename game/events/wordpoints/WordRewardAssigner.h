#pragma once

#include <string>
#include <vector>

namespace game {

class LoseableRewardCollector;
class Word;

// Puts one word-point token on every tile that shows a chosen word.
class WordRewardAssigner {
public:
    // A tile already locked (its group was found before a restore) hands its token straight to
    // the collector; the others carry it in front of their rewards until their group is found.
    static void Assign(const std::vector<std::string>& selectedWords, const std::vector<Word*>& tiles,
                       LoseableRewardCollector& collector);
};

}  // namespace game
