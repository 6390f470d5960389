// A landscape screen shows the portrait level in a centred area at full height, with bars in the
// theme's page colour beside it.
#include <gtest/gtest.h>

#include "engine/automation/UiQuery.h"
#include "engine/render/Screen.h"
#include "game/scenes/LevelTemplates.h"
#include "support/Screenshot.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/theme/ThemedShots.h"

namespace {

using namespace game::level_templates;
using engine::render::Screen;
using test_support::Near;
using test_support::Shot;

class PillarboxScreenshotTest : public game_testing::LevelFixture {};

TEST_F(PillarboxScreenshotTest, TheLevelStandsInACentredPortraitAreaBetweenPageColouredBars) {
    struct Look {
        engine::Color page, tile;
    };
    // The rows are matched to Themes by index, so the order has to stay light first, then dark.
    const Look looks[] = {{Paper, TileLight}, {Night, TileDark}};
    for (std::size_t i = 0; i < std::size(game_test::Themes); ++i) {
        const game_test::ThemeRow& theme = game_test::Themes[i];
        const Look& look = looks[i];
        SCOPED_TRACE(theme.name);
        if (i > 0) Again();
        // The aspect limit, the window size and the theme are all set before Play, so the level is
        // laid out for them from the start.
        Screen::SetWidestAspect(0.75f);
        Screen::SetWindowSize(1920, 1080);
        game::ThemeManager::SetTheme(theme.mode);
        Play(1);
        // The wait lets the tiles finish scaling in before the picture is taken.
        Seconds(1.5);
        const Shot shot(std::string("level_pillarbox_") + theme.name);
        ASSERT_TRUE(shot.Ok());
        ASSERT_EQ(shot.Width(), 1920);
        ASSERT_EQ(shot.Height(), 1080);
        const engine::Rect area = Screen::GameArea();
        // The width is 0.75 * 1080 = 810, and each bar takes (1920 - 810) / 2 = 555 pixels.
        EXPECT_EQ(area, (engine::Rect{555, 0, 810, 1080}));

        for (int y : {40, 540, 1040}) {
            // The area spans x from 555 to 1365, so 550 and 1370 probe the bars five pixels
            // outside its edges.
            for (int x : {10, 300, 550, 1370, 1700, 1910}) {
                EXPECT_TRUE(Near(shot.At(x, y), look.page)) << "a bar at " << x << "," << y;
                EXPECT_TRUE(theme.looks(shot.At(x, y))) << "a bar at " << x << "," << y;
            }
        }
        // Every tile lies inside the area, drawn where the screen says it is, shifted by the bar.
        for (int group = 0; group < 4; ++group) {
            for (game::Word* tile : OfGroup(group)) {
                const engine::Rect r = engine::automation::UiQuery::ScreenRect(tile->GetGameObject());
                EXPECT_GE(r.x, 0) << tile->word;
                EXPECT_LE(r.x + r.width, area.width) << tile->word;
                // The tile's rectangle is measured from the left edge of the area, so area.x is
                // added to get a pixel of the whole shot. The 30 moves the sample off the tile's
                // centre.
                const engine::Vector2 edge = r.Center() + engine::Vector2{area.x, 30};
                EXPECT_TRUE(Near(shot.At(edge), look.tile)) << "the tile " << tile->word;
            }
        }
    }
}

}  // namespace
