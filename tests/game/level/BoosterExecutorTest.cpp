/*
 * Tests the booster logic by calling BoosterExecutor on a running level, without the buttons,
 * their stock or their charges. Hint and Connection are judged from what they return and which
 * tiles end up marked. Magnifier and Pass both rest on FirstCompleteGroup and must agree on the
 * group. Pass goes on over time after it returns, so its tests step the clock before looking at
 * the selection or at the completion callback.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/loop/Time.h"
#include "game/level/BoosterExecutor.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::BoosterExecutor;
using game::Word;

// FirstGroup gives the expected choice wherever each group is whole, as boosters search in tile
// order and not by group number.
class BoosterExecutorTest : public game_testing::LevelFixture {
protected:
    // The group of the first tile in tile order.
    int FirstGroup() const { return Tiles().front()->groupIndex; }
};

TEST_F(BoosterExecutorTest, HintGivesTheLastSelectedTileAndARepeatOfItsMarkIsFree) {
    struct Row {
        const char* name;
        bool selectTwo;
        bool markFirst;
        bool markLast;
        bool activate;
        bool expectLast;
        bool free;
    };
    // Only the last selected tile counts. A mark on it makes the hint free even with no stock,
    // while a mark on an earlier tile changes nothing and the result is no tile.
    const Row rows[] = {
        {"nothing selected", false, false, false, true, false, false},
        {"selected, with a hint in stock", true, false, false, true, true, false},
        {"selected, no hint left", true, false, false, false, false, false},
        {"the last one already marked, no hint left", true, false, true, false, true, true},
        {"an earlier one marked, the last not", true, true, false, false, false, false},
    };
    for (const Row& row : rows) {
        Again();
        Play(1);
        Word* first = OfGroup(1)[0];
        Word* last = OfGroup(2)[0];
        if (row.markFirst) first->SetHasHint(true);
        if (row.markLast) last->SetHasHint(true);
        if (row.selectTwo) {
            Tap(first);
            Tap(last);
        }
        // The second argument stands for a hint being in stock. The result is a pair: the tile to
        // explain, or null, and whether showing it is free.
        const auto [tile, free] = BoosterExecutor::Hint(*manager, row.activate);
        EXPECT_EQ(tile, row.expectLast ? last : nullptr) << row.name;
        EXPECT_EQ(free, row.free) << row.name;
    }
}

TEST_F(BoosterExecutorTest, LinkOutlinesAVisibleMateOfASelectedTile) {
    struct Row {
        const char* name;
        int level;
        // Tiles of group 1 (board order) to select and to outline first, and a tile of group 2 to select.
        std::vector<int> select;
        std::vector<int> outline;
        bool selectOther;
        bool applied;
        // Expected outlines after: indexes into group 1's board tiles, then whether group 2's tiles are.
        std::vector<int> outlinedAfter;
        std::vector<int> otherOutlinedAfter;
        std::size_t listed;
    };
    // Link outlines the selected tiles of a group together with its first unselected mate that has
    // no outline: selecting 0 and 1 gives 0, 1 and 2. When no such mate is visible, the selected
    // tiles are not outlined either, so {2, 3} stays {2, 3}.
    const Row rows[] = {
        {"two selected, two mates on the board: both selected and the first mate",
         1,
         {0, 1},
         {},
         false,
         true,
         {0, 1, 2},
         {},
         4},
        {"the selection outlined already: the next mate", 1, {0}, {0, 1}, false, true, {0, 1, 2}, {}, 4},
        {"every mate outlined or selected", 1, {0, 1}, {2, 3}, false, false, {2, 3}, {}, 4},
        {"the only unmarked mate waits in the reserve", 30, {0}, {1}, false, false, {1}, {}, 4},
        {"a group with nothing left moves on to the next selected tile",
         1,
         {0},
         {1, 2, 3},
         true,
         true,
         {1, 2, 3},
         {0, 1},
         4},
        {"nothing selected", 1, {}, {}, false, false, {}, {}, 0},
    };
    for (const Row& row : rows) {
        Again();
        Play(row.level);
        const std::vector<Word*> group = OfGroup(1);
        const std::vector<Word*> other = OfGroup(2);
        for (int i : row.outline) group.at(static_cast<std::size_t>(i))->SetHasConnection(true);
        for (int i : row.select) Tap(group.at(static_cast<std::size_t>(i)));
        // Tapped after the tiles of group 1, so group 1 is tried first. In the row that uses it
        // that group is used up, and the search goes on to group 2, where the selected tile 0 and
        // its mate 1 are outlined.
        if (row.selectOther) Tap(other.at(0));

        const auto [listed, applied] = BoosterExecutor::Connection(*manager);
        EXPECT_EQ(applied, row.applied) << row.name;
        std::set<Word*> expected;
        for (int i : row.outlinedAfter) expected.insert(group.at(static_cast<std::size_t>(i)));
        for (int i : row.otherOutlinedAfter) expected.insert(other.at(static_cast<std::size_t>(i)));
        // Both sides are sets, so the check covers extra and missing outlines but not their order.
        EXPECT_EQ(Outlined(), expected) << row.name;
        // The list has four tiles even at level 30, where part of the group is still in the
        // reserve, so it is not limited to the board.
        EXPECT_EQ(listed.size(), row.listed) << row.name;
        // An empty list skips the loop, so front() is not called on it when nothing was selected.
        for (Word* tile : listed) EXPECT_EQ(tile->levelData, listed.front()->levelData) << row.name;
    }
}

TEST_F(BoosterExecutorTest, SkipClearsTheSelectionThenTapsAWholeGroupOnRealTime) {
    Play(1);
    Tap(OfGroup(1)[0]);
    Tap(OfGroup(2)[0]);
    Tap(OfGroup(2)[1]);
    // Taps count real time: a slowed game must not slow them.
    engine::Time::SetTimeScale(0.5);
    std::vector<double> taps;
    manager->WordSelectChanged.Subscribe(
        [&](game::LevelManager&, Word& tile) {
            // The taps that clear the old selection raise this event too. The filter records only
            // taps that select, so the times belong to the new group alone.
            if (tile.IsSelected()) taps.push_back(engine::Time::UnscaledTime());
        },
        *manager);
    int completed = 0;
    std::size_t tapsWhenCompleted = 0;
    const double start = engine::Time::UnscaledTime();

    // The callback stores how many taps had been made when it ran, which proves that it came after
    // the fourth and not merely at some point.
    ASSERT_TRUE(BoosterExecutor::Pass(*manager, [&] {
        ++completed;
        tapsWhenCompleted = taps.size();
    }));
    EXPECT_TRUE(Selected().empty()) << "the selection is tapped away at once";
    Seconds(2);

    ASSERT_EQ(taps.size(), 4u);
    const double frame = engine::Engine::FrameInterval;
    EXPECT_LE(taps[0] - start, 1.5 * frame) << "the first tap comes at once";
    // Each tap is measured from the first one, so tap 3 is expected at 1.2 s. At half speed, taps
    // timed by game time would be 0.8 s apart and fail. The tolerance of one and a half frames
    // allows for taps landing on frame boundaries.
    for (std::size_t i = 1; i < taps.size(); ++i)
        EXPECT_NEAR(taps[i] - taps[0], 0.4 * static_cast<double>(i), 1.5 * frame) << i;
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tapsWhenCompleted, 4u) << "the completion follows the last tap";
    EXPECT_EQ(Selected(), OfGroup(FirstGroup()));
}

TEST_F(BoosterExecutorTest, SkipAndMagnifierPickTheFirstWholeGroupInTileOrder) {
    struct Row {
        const char* name;
        int level;
        // Locks one tile of the first group in tile order first.
        bool breakFirstGroup;
    };
    // Level 30 has one whole group, number 0, with the others partly in the reserve. In the last
    // row the first group loses a tile, so the search has to pass over it and take a later one.
    const Row rows[] = {
        {"every group whole", 1, false},
        {"one whole group among split ones", 30, false},
        {"the first group in tile order is missing a tile", 1, true},
    };
    for (const Row& row : rows) {
        Again();
        Play(row.level);
        if (row.breakFirstGroup) OfGroup(FirstGroup()).back()->SetLocked(true);
        const std::vector<Word*> whole = BoosterExecutor::FirstCompleteGroup(*manager);
        ASSERT_EQ(whole.size(), 4u) << row.name;
        if (row.breakFirstGroup) {
            EXPECT_NE(whole.front()->groupIndex, FirstGroup()) << row.name;
        }
        if (row.level == 30) {
            EXPECT_EQ(whole.front()->groupIndex, 0) << row.name;
        }

        // The Magnifier is asked first, because it only returns the group's data, while Pass goes
        // on to change the selection.
        EXPECT_EQ(BoosterExecutor::Magnifier(*manager), whole.front()->levelData) << row.name;
        // An empty completion callback is accepted. The last tap comes at about 1.2 s, so 1.5 s is
        // enough to see the full selection.
        ASSERT_TRUE(BoosterExecutor::Pass(*manager, {})) << row.name;
        Seconds(1.5);
        EXPECT_EQ(Selected(), whole) << row.name;
    }
}

TEST_F(BoosterExecutorTest, ABoardWithoutAWholeGroupGivesSkipAndMagnifierNothing) {
    struct Row {
        const char* name;
        bool lockAll;
    };
    const Row rows[] = {{"one tile of every group locked", false}, {"every tile locked", true}};
    for (const Row& row : rows) {
        Again();
        Play(1);
        for (int group = 0; group < 4; ++group) {
            for (Word* tile : OfGroup(group)) {
                tile->SetLocked(true);
                // Leaving the loop after the first tile locks one tile per group; without the
                // break all of them are locked.
                if (!row.lockAll) break;
            }
        }
        // The check keeps front() off an empty list when no tile is left to tap. In the other row
        // the tapped tile shows that a refused Skip keeps the selection.
        if (!OnBoard().empty()) Tap(OnBoard().front());
        EXPECT_EQ(BoosterExecutor::Magnifier(*manager), nullptr) << row.name;
        int completed = 0;
        EXPECT_FALSE(BoosterExecutor::PassLevelSelectGroup(*manager, [&] { ++completed; })) << row.name;
        // A completion could come only after the taps, so the test waits longer than the 1.2 s
        // they would take before it checks that none arrived.
        Seconds(2);
        EXPECT_EQ(completed, 0) << row.name;
        EXPECT_EQ(Selected().size(), row.lockAll ? 0u : 1u) << row.name;
    }
}

}  // namespace
