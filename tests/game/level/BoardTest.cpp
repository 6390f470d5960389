/*
 * Drives the level board the way play does and reads the result back: Play starts a level, Tap
 * selects tiles, time is stepped, and then tile state, positions, colours and the submit button
 * are compared with expected values. The tests share the manager and engine of the level fixture,
 * so Play comes before anything that reads the manager. Only the layout test needs no running
 * level, since it creates a board of its own on the canvas. Animations are checked at moments just
 * before and just after their expected time, so the order and length of the waits matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/PointerEventData.h"
#include "game/app/App.h"
#include "game/level/Board.h"
#include "game/level/SubmitButton.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::Board;
using game::LevelManager;
using game::Word;

class BoardTest : public game_testing::LevelFixture {
protected:
    // Exactly this much time, in frames no longer than the loop's own.
    void StepBy(double seconds) {
        // Rounding the frame count up keeps each step at or under FrameInterval, while dividing by
        // that count makes the steps add up to the requested time. A request of 2.5 intervals
        // gives 3 steps of 0.83 interval each; zero seconds gives no step.
        const int frames = static_cast<int>(std::ceil(seconds / engine::Engine::FrameInterval));
        for (int i = 0; i < frames; ++i) engine->Step(seconds / frames);
    }
    bool Interactable() { return manager->_submitButton->Interactable(); }
    // Goes through Tiles(), so the result is in tile order and not in the order of the taps.
    std::vector<Word*> Selected() {
        std::vector<Word*> selected;
        for (Word* tile : Tiles()) {
            if (tile->IsSelected()) selected.push_back(tile);
        }
        return selected;
    }
};

// The expected sizes fit gaps of 15 between cells. Width is (720 - 3 * 15) / 4 = 168.75. Height is
// (795 - 15 * rows) / rows, which gives 117.5 for 6 rows and 690 / 7 for 7. For 3 rows it would
// give 250, so the height stops at the width, 168.75.
TEST_F(BoardTest, TilesShareTheBoardsWidthAndNeverGrowTallerThanWide) {
    struct Row {
        int rows;
        float width, height, boardHeight;
    };
    // Each board height is rows * (height + 15) - 7.5 - 10. For 6 rows that is 795 - 17.5 = 777.5,
    // written here as 787.5 - 10.
    const Row rows[] = {
        {6, 168.75f, 117.5f, 787.5f - 10},
        {3, 168.75f, 168.75f, 168.75f * 3 + 45 - 7.5f - 10},
        {7, 168.75f, 690.0f / 7, 690.0f + 105 - 7.5f - 10},
    };
    auto* board = engine::GameObject::Create("Board", canvas)->AddComponent<Board>();
    for (const Row& row : rows) {
        board->Initialize(row.rows);
        EXPECT_FLOAT_EQ(Board::GridWidth(), row.width) << row.rows;
        EXPECT_FLOAT_EQ(board->GridHeight(), row.height) << row.rows;
        EXPECT_FLOAT_EQ(board->GetRectTransform().SizeDelta().x, 720) << row.rows;
        EXPECT_FLOAT_EQ(board->GetRectTransform().SizeDelta().y, row.boardHeight) << row.rows;
    }
    // With a spacing of 40 the width becomes (720 - 3 * 40) / 4 = 150. The board is not
    // initialized again, so GridWidth must read the setting on each call.
    game::RemoteConfig::SetUI(
        std::make_shared<game::Config::IntMap>(game::Config::IntMap{{"wordWSpacing", 40}}));
    EXPECT_FLOAT_EQ(Board::GridWidth(), 150) << "the spacing is remote";
}

TEST_F(BoardTest, TapsSelectUpToFourAndTheFourthEnablesSubmit) {
    struct Row {
        const char* name;
        std::vector<int> taps;  // tile positions, in order
        std::vector<int> selected;
        bool submit;
    };
    // The tap lists hold repeats on purpose: in {0, 1, 2, 3, 1} the last tap takes tile 1 out
    // again, which leaves three tiles and turns submit off.
    const Row rows[] = {
        {"three", {0, 1, 2}, {0, 1, 2}, false},
        {"the fourth enables submit", {0, 1, 2, 3}, {0, 1, 2, 3}, true},
        {"a fifth selects nothing", {0, 1, 2, 3, 4}, {0, 1, 2, 3}, true},
        {"a re-tap deselects", {0, 1, 2, 3, 1}, {0, 2, 3}, false},
        {"four again after a re-tap", {0, 1, 2, 3, 1, 4}, {0, 2, 3, 4}, true},
    };
    for (const Row& row : rows) {
        Again();
        Play(1);
        const auto tiles = OnBoard();
        for (int tap : row.taps) Tap(tiles[static_cast<std::size_t>(tap)]);
        std::vector<Word*> expected;
        for (int i : row.selected) expected.push_back(tiles[static_cast<std::size_t>(i)]);
        // The size check and the loop below together prove that exactly the expected tiles are
        // selected, whatever order Selected() returns them in.
        EXPECT_EQ(Selected().size(), expected.size()) << row.name;
        for (Word* tile : expected) EXPECT_TRUE(tile->IsSelected()) << row.name;
        EXPECT_EQ(Interactable(), row.submit) << row.name;
        auto* submit = manager->_submitButton.Get();
        EXPECT_EQ(submit->background->light, row.submit ? submit->onLight : submit->offLight) << row.name;
        // The expected lists are in selection order, so their last entry is the newest tile still
        // selected. After {0, 1, 2, 3, 1} that is tile 3, because the re-tap of tile 1 removes it
        // and does not make it the latest.
        EXPECT_EQ(manager->LastSelectedWord(), expected.back()) << row.name;
    }
}

TEST_F(BoardTest, AFifthTapShakesTheFourAndTheyComeBack) {
    Play(1);
    Seconds(1);
    const auto tiles = OnBoard();
    for (int i = 0; i < 4; ++i) Tap(tiles[static_cast<std::size_t>(i)]);
    // Rest positions are recorded after the four taps and before the fifth, so the only movement
    // measured later is the shake.
    std::vector<engine::Vector3> rest;
    for (int i = 0; i < 4; ++i)
        rest.push_back(tiles[static_cast<std::size_t>(i)]->GetRectTransform().Position());
    Tap(tiles[4]);
    Seconds(0.1);
    // One tile displaced by more than 0.5 in x and y together is enough. The sample is taken 0.1 s
    // into the shake; by 0.6 s all four must be back within 0.01.
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        const auto now = tiles[static_cast<std::size_t>(i)]->GetRectTransform().Position();
        moved = moved || std::abs(now.x - rest[static_cast<std::size_t>(i)].x) +
                                 std::abs(now.y - rest[static_cast<std::size_t>(i)].y) >
                             0.5f;
    }
    EXPECT_TRUE(moved) << "the selected tiles shake";
    EXPECT_FALSE(tiles[4]->IsSelected());
    Seconds(0.5);
    for (int i = 0; i < 4; ++i) {
        const auto now = tiles[static_cast<std::size_t>(i)]->GetRectTransform().Position();
        EXPECT_NEAR(now.x, rest[static_cast<std::size_t>(i)].x, 0.01f);
        EXPECT_NEAR(now.y, rest[static_cast<std::size_t>(i)].y, 0.01f);
    }
    EXPECT_FALSE(game::App::IsHeld(LevelManager::LevelInterKey)) << "a shake off submit holds no input";
}

// The delays fit 0.05 * (7 - target row): row 6 waits 0.05 s, row 3 waits 0.2 s and row 0 waits
// 0.35 s. The row a tile comes from plays no part.
TEST_F(BoardTest, ALowerCellStartsItsMoveSooner) {
    Play(1);
    Seconds(1);
    struct Row {
        int from, to;
        double delay;
    };
    for (const Row row : {Row{0, 6, 0.05}, Row{6, 0, 0.35}, Row{2, 3, 0.2}}) {
        Word* tile = OnBoard().front();
        tile->SetPosition(0, row.from, false);
        const engine::Vector2 start = tile->GetRectTransform().AnchoredPosition();
        const engine::Vector2 target = tile->GetPositionWithParameters(0, row.to);
        tile->SetPosition(0, row.to, true);
        EXPECT_EQ(tile->y, row.to) << "the cell changes at once";
        // The tile is sampled 0.01 s before its delay ends and again 0.02 s after it, which pins
        // the start of the move to a window of 0.03 s. The column stays 0, so y alone shows the
        // movement.
        StepBy(row.delay - 0.01);
        EXPECT_EQ(tile->GetRectTransform().AnchoredPosition().y, start.y) << row.from << " -> " << row.to;
        StepBy(0.03);
        EXPECT_NE(tile->GetRectTransform().AnchoredPosition().y, start.y) << row.from << " -> " << row.to;
        StepBy(Word::MoveDuration);
        EXPECT_FLOAT_EQ(tile->GetRectTransform().AnchoredPosition().y, target.y)
            << row.from << " -> " << row.to;
    }
}

TEST_F(BoardTest, CellsAreCentredFromTheTopLeft) {
    Play(1);
    Word* tile = OnBoard().front();
    const float w = Board::GridWidth(), h = manager->_board->GridHeight();
    // Positions are cell centres with y growing downwards as negative values. Cell (3, 2) has
    // three column gaps and two row gaps before it, 45 and 30. Its x is 506.25 + 84.375 + 45 =
    // 635.625, so its right edge lands on 720.
    EXPECT_EQ(tile->GetPositionWithParameters(0, 0), (engine::Vector2{w / 2, -h / 2}));
    EXPECT_EQ(tile->GetPositionWithParameters(3, 2),
              (engine::Vector2{3 * w + w / 2 + 45, -(2 * h + h / 2 + 30)}));
}

TEST_F(BoardTest, ASubmitThatCannotBeUsedOnlyShakes) {
    Play(1);
    Seconds(1);
    auto* submit = manager->_submitButton.Get();
    int submits = 0;
    // No tile is selected here, so submit is not interactable. The counter shows that such a click
    // starts the shake without raising Click.
    submit->Click.Subscribe([&](game::UIButton&) { ++submits; });
    engine::input::PointerEventData data;
    submit->OnPointerClick(data);
    EXPECT_TRUE(submit->IsShaking());
    EXPECT_EQ(submits, 0);
    EXPECT_EQ(manager->mistakeAmount, 5) << "nothing was submitted";
    Seconds(0.5);
    EXPECT_FALSE(submit->IsShaking());
}

}  // namespace

namespace {

TEST_F(BoardTest, MarksOnATileFollowItsGroupAndAnErrorFadesAfterThreeSeconds) {
    Play(1);
    Seconds(1);
    Word* tile = OfGroup(1)[0];
    auto* outline = tile->_outline.Get();
    const auto shown = [outline] { return outline->GetGameObject().ActiveSelf(); };
    EXPECT_FALSE(shown());
    tile->SetHasConnection(true);
    // The connection mark and the error mark use the same outline image, so the connection is
    // switched off again before ShowError is tested.
    EXPECT_TRUE(shown());
    EXPECT_EQ(outline->GetColor(), tile->levelData->color) << "a Link outline in the group's colour";
    tile->SetHasConnection(false);
    tile->SetHasHint(true);
    EXPECT_TRUE(tile->_hintContainer->ActiveSelf());
    EXPECT_EQ(tile->_hint->GetColor(), tile->levelData->color);
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    // The group colour is read again after the theme change, so a mark that kept a different
    // earlier colour would fail.
    EXPECT_EQ(tile->_hint->GetColor(), tile->levelData->color) << "the mark follows the palette";

    tile->ShowError();
    EXPECT_TRUE(shown());
    EXPECT_EQ(outline->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(outline->Transform().OffsetMin(),
              (engine::Vector2{-Word::OutlineMargin, -Word::OutlineMargin}));
    // The two waits sample at 2.9 s and 3.1 s, on either side of the three-second limit.
    Seconds(2.9);
    EXPECT_TRUE(shown());
    Seconds(0.2);
    EXPECT_FALSE(shown()) << "gone after three seconds";
}

}  // namespace
