/*
 * Goes through the tiles once, compares each one's text with the chosen words, makes a new token
 * for each match and routes it by whether the tile is locked.
 */
#include "game/events/wordpoints/WordRewardAssigner.h"

#include <algorithm>
#include <memory>

#include "game/events/LoseableRewardCollector.h"
#include "game/events/wordpoints/WordPointReward.h"
#include "game/level/Word.h"
#include "game/level/WordRewardsManager.h"

namespace game {

void WordRewardAssigner::Assign(const std::vector<std::string>& selectedWords, const std::vector<Word*>& tiles,
                                LoseableRewardCollector& collector) {
    for (Word* tile : tiles) {
        // The match is by text, so two tiles showing the same chosen word get a token each.
        if (!tile || std::find(selectedWords.begin(), selectedWords.end(), tile->word) == selectedWords.end())
            continue;
        auto token = std::make_shared<WordPointReward>();
        token->Amount = 1;
        if (tile->IsLocked) {
            collector.Add(std::move(token));
            continue;
        }
        if (WordRewardsManager* rewards = tile->rewardsManager.Get()) {
            // InsertRewards takes a list, so the single token is wrapped in one; the move leaves
            // token empty.
            std::vector<std::shared_ptr<Reward>> inserted{std::move(token)};
            rewards->InsertRewards(inserted);
        }
    }
}

}  // namespace game
