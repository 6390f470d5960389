/*
 * Checks what a shuffle does to the free tiles of a six-row level: which rows they fill, when they
 * take their new cells and how the event is reported. Cells is the shared probe, mapping each cell
 * to its tile and checking on the way that no cell is held twice and that tiles are drawn where
 * their cells say. It must therefore be called when the tiles are at rest.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/game/level/LevelFixture.h"

namespace {

using game::Word;

class ShuffleTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Six rows and nothing in reserve.
        AddLevel(40, {"g0", "g1", "g2", "g3", "g4", "g5"});
    }
    // Each free tile's cell; the tile sits where its cell says.
    std::map<std::pair<int, int>, Word*> Cells() {
        std::map<std::pair<int, int>, Word*> cells;
        for (Word* tile : OnBoard()) {
            // emplace refuses a key that is already there, so a false second means that two tiles
            // claim one cell.
            EXPECT_TRUE(cells.emplace(std::make_pair(tile->x, tile->y), tile).second)
                << "two tiles in " << tile->x << "," << tile->y;
            const engine::Vector2 at = tile->GetRectTransform().AnchoredPosition();
            const engine::Vector2 expected = tile->GetPositionWithParameters(tile->x, tile->y);
            EXPECT_NEAR(at.x, expected.x, 0.01f);
            EXPECT_NEAR(at.y, expected.y, 0.01f);
        }
        return cells;
    }
    int ShuffleEvents() {
        int count = 0;
        for (const std::string& name : Events()) count += name == "shuffle";
        return count;
    }
};

TEST_F(ShuffleTest, TheFreeTilesFillTheBottomRowsInANewArrangement) {
    struct Row {
        const char* name;
        bool findAGroupFirst;
        std::set<int> rows;
    };
    // Row 0 is the top. With one group found, 20 tiles remain for five rows, so rows 1 to 5 are
    // full and row 0 is empty.
    const Row rows[] = {
        {"a full board of six rows", false, {0, 1, 2, 3, 4, 5}},
        {"one group found, nothing in reserve", true, {1, 2, 3, 4, 5}},
    };
    for (const Row& row : rows) {
        Again();
        Play(40);
        Seconds(1);
        if (row.findAGroupFirst) {
            for (Word* tile : OfGroup(2)) Tap(tile);
            manager->SubmitButtonClick();
            // The found tiles need time to fly off and the others to drop before Cells can compare
            // positions.
            Seconds(3);
        }
        const auto before = Cells();
        manager->Shuffle(false);
        Frames(2);
        const auto after = Cells();

        ASSERT_EQ(after.size(), row.rows.size() * 4) << row.name;
        std::set<int> used;
        for (const auto& [cell, tile] : after) used.insert(cell.second);
        EXPECT_EQ(used, row.rows) << row.name;
        // The maps hold tile pointers by cell, so they differ as soon as one cell has another
        // tile.
        EXPECT_NE(before, after) << "a new arrangement: " << row.name;
    }
}

TEST_F(ShuffleTest, AnAnimatedShuffleMovesForAFractionOfASecondThenTakesTheCell) {
    Play(40);
    Seconds(1);
    const auto before = Cells();
    manager->Shuffle(true);
    Seconds(0.2);
    int moving = 0;
    // Mid-move the tiles still carry their old cells, so the old cell's position serves as the
    // home against which movement is measured.
    for (const auto& [cell, tile] : before) {
        EXPECT_EQ(std::make_pair(tile->x, tile->y), cell) << "the cell changes when the move ends";
        const engine::Vector2 at = tile->GetRectTransform().AnchoredPosition();
        const engine::Vector2 home = tile->GetPositionWithParameters(cell.first, cell.second);
        moving += at.x != home.x || at.y != home.y;
    }
    // One moving tile is enough, since the test does not demand that each tile gets a different
    // cell.
    EXPECT_GT(moving, 0);
    Seconds(0.25);
    EXPECT_EQ(Cells().size(), 24u);
    EXPECT_NE(Cells(), before);
}

TEST_F(ShuffleTest, ShufflesWithinASecondAreReportedOnceWithTheirNumber) {
    Play(40);
    for (int i = 0; i < 3; ++i) {
        manager->Shuffle(true);
        // The calls are 0.3 seconds apart, so each comes before a second of quiet has passed.
        // After the loop the last call is 0.3 seconds old; the next wait brings that to 1.3 and
        // the single event is out.
        Seconds(0.3);
    }
    EXPECT_EQ(ShuffleEvents(), 0) << "a second after the last one";
    Seconds(1);
    ASSERT_EQ(ShuffleEvents(), 1);
    EXPECT_EQ(LastEvent("shuffle")["Spam"], 3);

    manager->Shuffle(false);
    Seconds(1.5);
    EXPECT_EQ(ShuffleEvents(), 2);
    EXPECT_EQ(LastEvent("shuffle")["Spam"], 1) << "the count starts again";
}

}  // namespace
