/*
 * Renders the level off-screen and compares single pixels with the expected palette colours, which
 * catches drawing errors that object state alone would not show. Each test plays one group to its
 * end, waits for the animations and then takes the shot. Sample points are computed from the
 * positions of live objects, so they follow the layout.
 */
#include <gtest/gtest.h>

#include "game/level/GroupPanel.h"
#include "game/scenes/LevelTemplates.h"
#include "support/Screenshot.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using namespace game::level_templates;
using test_support::Centre;
using test_support::Near;
using test_support::Shot;

// The dark board rendered off-screen, with a found group's bar over it.
class LevelScreenshotTest : public game_testing::LevelFixture {};

TEST_F(LevelScreenshotTest, TheDarkBoardAndAFoundGroupsBarRenderOffScreen) {
    // The theme is set before Play, so the screen is built with the dark colours.
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    Play(1);
    Seconds(1);
    for (game::Word* tile : OfGroup(0)) Tap(tile);
    manager->SubmitButtonClick();
    Tap(OfGroup(1)[0]);  // the bar is not there yet, so this one stays selected
    Seconds(2.5);
    const Shot shot("level_dark_found_bar");
    ASSERT_TRUE(shot.Ok());

    EXPECT_TRUE(Near(shot.At({20, 20}), Night)) << "the dark background";
    game::Word* plain = OfGroup(2)[0];
    // The word is written across the middle of the tile, so the sample is taken 30 units off
    // centre to hit the plain tile colour.
    const auto tileEdge = Centre(plain->GetGameObject()) + engine::Vector2{0, 30};
    EXPECT_TRUE(Near(shot.At(tileEdge), TileDark)) << "an unselected dark tile";
    game::Word* picked = OfGroup(1)[0];
    ASSERT_TRUE(picked->IsSelected());
    EXPECT_TRUE(Near(shot.At(Centre(picked->GetGameObject()) + engine::Vector2{0, 30}), SelectedTileDark))
        << "a selected dark tile";
    auto* bar = manager->ResultPanel();
    ASSERT_NE(bar, nullptr);
    // Title 0 belongs to the group submitted above, so its colour is the one the bar must have.
    const auto barColour = manager->currentLevel->titles[0]->color;
    EXPECT_TRUE(Near(shot.At(Centre(bar->GetGameObject()) + engine::Vector2{300, 0}), barColour))
        << "the bar in the group's dark colour";
}

}  // namespace

namespace {

TEST_F(LevelScreenshotTest, ReserveTilesFillTheTopRowAfterAFoundGroup) {
    // Nine groups make 36 tiles and seven rows hold 28, which leaves the 8. The found group frees
    // four cells, and four reserve tiles must fill them.
    Play(4);  // seven rows and eight tiles in reserve
    Seconds(1);
    for (game::Word* tile : OfGroup(0)) Tap(tile);
    manager->SubmitButtonClick();
    Seconds(2.5);
    const Shot shot("level_refilled");
    ASSERT_TRUE(shot.Ok());
    for (int column = 0; column < 4; ++column) {
        game::Word* tile = At(column, 0);
        ASSERT_NE(tile, nullptr) << column;
        // A scale below 1 would mean that the tile is still growing in or got stuck on its way.
        EXPECT_FLOAT_EQ(tile->GetRectTransform().LocalScale().x, 1)
            << "entered at full size, column " << column;
        EXPECT_TRUE(Near(shot.At(Centre(tile->GetGameObject()) + engine::Vector2{0, 25}), TileLight))
            << "a tile is drawn in the top cell of column " << column;
    }
}

}  // namespace
