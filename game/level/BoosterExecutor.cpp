/*
 * Picks the tiles each booster acts on from the level's tile list. Hint looks only at the last
 * selected tile, and Connection marks a selected tile with others of its group. Pass and Magnifier
 * both rely on FirstCompleteGroup, which gathers the free tiles by group; Pass then taps that
 * group through delayed calls, while Magnifier returns its data.
 */
#include "game/level/BoosterExecutor.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/Word.h"

namespace game {
namespace {

// Tiles belong together when they share their group's word list.
bool SameGroup(const Word& a, const Word& b) {
    // Equal word lists count as one group even when the data objects differ. The index decides
    // only when either tile has no data.
    if (a.levelData && b.levelData)
        return a.levelData == b.levelData || a.levelData->words == b.levelData->words;
    return a.groupIndex == b.groupIndex;
}

bool Free(const Word& tile) {
    return tile.IsOnScreen && !tile.IsLocked;
}

}  // namespace

std::pair<Word*, bool> BoosterExecutor::Hint(const LevelManager& level, bool activate) {
    Word* last = level.LastSelectedWord();
    if (last && last->HasHint()) return {last, true};
    return {activate ? last : nullptr, false};
}

std::pair<std::vector<Word*>, bool> BoosterExecutor::Connection(const LevelManager& level) {
    const std::vector<Word*> words = level.Words();
    const auto visibleMate = [&](const Word& chosen, const Word& tile) {
        return &tile != &chosen && SameGroup(tile, chosen) && !tile.HasConnection() && tile.IsOnScreen &&
               !tile.IsSelected();
    };

    std::vector<Word*> noted;
    Word* chosen = nullptr;
    for (Word* selected : words) {
        if (!selected->IsSelected() || selected->IsLocked) continue;
        // Rebuilt for each selected tile, so when no mate is found the caller gets the group of
        // the last one tried, or an empty list if no unlocked tile was selected.
        noted.clear();
        for (Word* tile : words) {
            if (SameGroup(*tile, *selected)) noted.push_back(tile);
        }
        if (std::any_of(words.begin(), words.end(),
                        [&](Word* tile) { return visibleMate(*selected, *tile); })) {
            chosen = selected;
            break;
        }
    }
    if (!chosen) return {noted, false};

    // The same test has just matched over the same list, so the search cannot end without a tile
    // to dereference.
    Word* mate =
        *std::find_if(words.begin(), words.end(), [&](Word* tile) { return visibleMate(*chosen, *tile); });
    std::vector<Word*> outlined{chosen, mate};
    const std::string& title = chosen->levelData ? chosen->levelData->title : std::string();
    for (Word* tile : words) {
        // An unmarked chosen tile passes this test too and then stands in the list twice, so its
        // mark is set twice.
        if (tile->IsSelected() && !tile->HasConnection() && tile->levelData && chosen->levelData &&
            tile->levelData->title == title)
            outlined.push_back(tile);
    }
    ShowWordsConnection(outlined);
    return {noted, true};
}

void BoosterExecutor::ShowWordsConnection(const std::vector<Word*>& tiles) {
    for (Word* tile : tiles) {
        if (tile) tile->SetHasConnection(true);
    }
}

bool BoosterExecutor::Pass(const LevelManager& level, std::function<void()> completed) {
    for (Word* tile : level.Words()) {
        // These taps run at once, before the group is searched for, and they happen even when the
        // result is false.
        if (tile->IsSelected()) Tap(*tile);
    }
    return PassLevelSelectGroup(level, std::move(completed));
}

bool BoosterExecutor::PassLevelSelectGroup(const LevelManager& level, std::function<void()> completed) {
    const std::vector<Word*> group = FirstCompleteGroup(level);
    if (group.empty()) return false;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const bool last = i + 1 == group.size();
        // The first tap has no delay: four tiles are tapped at 0, 0.4, 0.8 and 1.2 seconds. The
        // tile is tested again when its turn comes, and completed still runs if the last tile is
        // gone.
        engine::tween::DelayedCall(
            static_cast<double>(i) * TapInterval,
            [tile = engine::Ref<Word>(group[i]), completed = last ? completed : std::function<void()>()] {
                if (tile) Tap(*tile);
                if (completed) completed();
            },
            true)
            .SetLink(level);
    }
    return true;
}

std::shared_ptr<LevelData> BoosterExecutor::Magnifier(const LevelManager& level) {
    const std::vector<Word*> group = FirstCompleteGroup(level);
    return group.empty() ? nullptr : group.front()->levelData;
}

std::vector<Word*> BoosterExecutor::FirstCompleteGroup(const LevelManager& level) {
    // Groups in the order of their first free tile.
    std::vector<std::vector<Word*>> groups;
    for (Word* tile : level.Words()) {
        // A locked or off-screen tile is left out of its group, so a group with three free tiles
        // and one locked fails the count of four below.
        if (!Free(*tile)) continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const std::vector<Word*>& g) { return SameGroup(*g.front(), *tile); });
        if (group == groups.end())
            groups.push_back({tile});
        else
            group->push_back(tile);
    }
    for (const std::vector<Word*>& group : groups) {
        if (group.size() == 4) return group;
    }
    return {};
}

void BoosterExecutor::Tap(Word& tile) {
    engine::input::PointerEventData data;
    tile.OnPointerDown(data);
    tile.OnPointerUp(data);
}

}  // namespace game
