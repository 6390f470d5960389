/*
 * Checks how the board settles after a group is found: by a player's submit, by a submit on a
 * level restored from its save, and by a skip. The test starts the event and the level, lays the
 * tiles out unless the level was restored, and works out from the current cells where the
 * remaining tiles must land. It then has the group found, waits for the movement, and compares
 * cells, drawn positions and tokens. The expected cells have to be taken before the group is
 * found, because tiles lock and move after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "game/level/BoosterExecutor.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/WordReward.h"
#include "tests/game/events/wordpoints/WordPointsFixture.h"

namespace {

using events_testing::WordPointsFixture;
using Cell = std::pair<int, int>;

// Tokens on the tiles must not change how the board settles after a found group: in every
// column the tiles left fall to the bottom in their order, and with no reserve the top stays empty.
enum class RefillFinder { Player, RestoredPlayer, Skip };

class WordPointRefillTest : public WordPointsFixture, public ::testing::WithParamInterface<RefillFinder> {
public:
    using Finder = RefillFinder;

protected:

    game::Word* TokenTile(int group) const {
        for (game::Word* tile : OfGroup(group)) {
            if (Tokens(*tile) > 0) return tile;
        }
        return nullptr;
    }
    // Stacks three of the found group in the last column under the other group's token tile, and
    // its fourth at the bottom of the first column, so both columns have tiles to drop.
    void Arrange(int found, game::Word* otherToken) {
        std::vector<game::Word*> group = OfGroup(found);
        ASSERT_EQ(group.size(), 4u);
        // Cells are column then row, and rows count downwards, so row 3 is the bottom. With the
        // token tile at row 0 of column 3, the first three cells fill the rest of that column.
        const std::vector<Cell> groupCells{{3, 1}, {3, 2}, {3, 3}, {0, 3}};
        std::vector<Cell> free;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const Cell cell{column, row};
                if (cell != Cell{3, 0} &&
                    std::find(groupCells.begin(), groupCells.end(), cell) == groupCells.end())
                    free.push_back(cell);
            }
        }
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i]->SetPosition(groupCells[i].first, groupCells[i].second, false);
        otherToken->SetPosition(3, 0, false);
        std::size_t next = 0;
        for (game::Word* tile : level->Words()) {
            if (tile->IsLocked || tile == otherToken ||
                std::find(group.begin(), group.end(), tile) != group.end())
                continue;
            ASSERT_LT(next, free.size());
            tile->SetPosition(free[next].first, free[next].second, false);
            ++next;
        }
    }
    // Where every unlocked tile on the board must end once the given tiles are gone.
    std::map<game::Word*, Cell> Dropped(const std::vector<game::Word*>& gone) const {
        // The floor is the largest row among all the level's tiles, gone ones included, so a
        // column that loses its lowest tile still fills down to it.
        int bottom = -1;
        for (game::Word* tile : level->Words()) bottom = std::max(bottom, tile->y);
        std::map<game::Word*, Cell> expected;
        for (int column = 0; column < 4; ++column) {
            std::vector<game::Word*> left;
            for (game::Word* tile : level->Words()) {
                if (tile->IsOnScreen && !tile->IsLocked && tile->x == column &&
                    std::find(gone.begin(), gone.end(), tile) == gone.end())
                    left.push_back(tile);
            }
            // Lowest tile first, so it takes the bottom row and the rest stack above in their old
            // order. With a bottom of 3, tiles left at rows 0, 1 and 2 go to 1, 2 and 3.
            std::sort(left.begin(), left.end(), [](game::Word* a, game::Word* b) { return a->y > b->y; });
            int row = bottom;
            for (game::Word* tile : left) expected[tile] = {column, row--};
        }
        return expected;
    }
    void ExpectSettled(const std::map<game::Word*, Cell>& expected) {
        int onBoard = 0;
        // The count catches a tile that is on the board without being expected, which the loop
        // below would not visit.
        for (game::Word* tile : level->Words()) onBoard += tile->IsOnScreen && !tile->IsLocked;
        EXPECT_EQ(onBoard, static_cast<int>(expected.size()));
        for (const auto& [tile, cell] : expected) {
            SCOPED_TRACE(tile->word);
            EXPECT_FALSE(tile->IsLocked);
            EXPECT_EQ(Cell(tile->x, tile->y), cell);
            // A tile's cell and its drawn place are checked separately; the drawn one shows that
            // the fall has finished.
            const engine::Vector2 drawn = tile->GetRectTransform().AnchoredPosition();
            const engine::Vector2 wanted = tile->GetPositionWithParameters(cell.first, cell.second);
            EXPECT_NEAR(drawn.x, wanted.x, 0.01f) << "the tile is drawn where its cell is";
            EXPECT_NEAR(drawn.y, wanted.y, 0.01f) << "the tile is drawn where its cell is";
            EXPECT_TRUE(tile->GetGameObject().ActiveInHierarchy());
            EXPECT_EQ(tile->Alpha(), 1);
        }
    }
};

TEST_P(WordPointRefillTest, TheTilesLeftDropInTheirColumns) {
    const Finder finder = GetParam();
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    users->user->SetPass(1);
    Play(1);
    Seconds(1);
    std::vector<int> groups = TokenGroups();
    ASSERT_EQ(groups.size(), 2u);
    std::sort(groups.begin(), groups.end());
    if (finder == Finder::RestoredPlayer) {
        // A group without a token is found first, then the level comes back from its save.
        int plain = 0;
        while (std::find(groups.begin(), groups.end(), plain) != groups.end()) ++plain;
        Submit(plain);
        Seconds(2);
        // The save is written while the level still exists. Play then builds a new one and
        // replaces the level pointer, so tiles fetched earlier must not be used after this.
        game::LevelManagerSaveSystem::SaveGameState(*level);
        engine::Destroy(level->GetGameObject().Parent());
        Frame();
        Play(1);
        Seconds(1);
        ASSERT_TRUE(level->loadedFromSave);
        std::vector<int> restored = TokenGroups();
        std::sort(restored.begin(), restored.end());
        ASSERT_EQ(restored, groups);
    }
    game::Word* otherToken = TokenTile(groups[1]);
    ASSERT_NE(otherToken, nullptr);
    const bool arranged = finder != Finder::RestoredPlayer;
    if (arranged) {
        Arrange(groups[0], otherToken);
        // A fatal assertion inside Arrange returns from Arrange alone, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
    }

    std::map<game::Word*, Cell> expected;
    if (finder == Finder::Skip) {
        // The skip picks its group itself, so the same choice is asked for beforehand, while the
        // tiles are still unlocked and in their old cells.
        const std::vector<game::Word*> solved = game::BoosterExecutor::FirstCompleteGroup(*level);
        ASSERT_EQ(solved.size(), 4u);
        expected = Dropped(solved);
        ASSERT_TRUE(level->Pass(true).first);
        Seconds(4);
        for (game::Word* tile : solved) EXPECT_TRUE(tile->IsLocked) << tile->word;
    } else {
        expected = Dropped(OfGroup(groups[0]));
        Submit(groups[0]);
        Seconds(2);
    }
    ExpectSettled(expected);
    // Checked for the player alone, whose submit surely takes the three tiles under the token; a
    // skip may solve another group.
    if (arranged && finder == Finder::Player) {
        EXPECT_EQ(expected.at(otherToken), Cell(3, 3)) << "the token tile falls three rows";
    }
    // Just the tiles that stayed are counted, so of the two tokens one must have gone with the
    // found group, after a skip as well.
    int tokensLeft = 0;
    for (const auto& [tile, cell] : expected) {
        tokensLeft += Tokens(*tile);
        for (const auto& item : tile->rewardsManager->Items())
            EXPECT_TRUE(item.second->GetGameObject().ActiveInHierarchy()) << tile->word << "'s token still shows";
    }
    EXPECT_EQ(tokensLeft, 1) << "one token stays on the board";
}

INSTANTIATE_TEST_SUITE_P(Finders, WordPointRefillTest,
                         ::testing::Values(WordPointRefillTest::Finder::Player,
                                           WordPointRefillTest::Finder::RestoredPlayer,
                                           WordPointRefillTest::Finder::Skip),
                         [](const auto& info) {
                             switch (info.param) {
                                 case WordPointRefillTest::Finder::Player: return "Player";
                                 case WordPointRefillTest::Finder::RestoredPlayer: return "RestoredLevel";
                                 case WordPointRefillTest::Finder::Skip: return "Skip";
                             }
                             return "Unknown";
                         });

}  // namespace
