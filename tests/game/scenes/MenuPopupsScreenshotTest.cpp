/*
 * Photographs the settings and out-of-lives dialogs in each theme, then catches a purchase of
 * lives halfway through its animation. Build restarts the engine and creates both popups together,
 * and Open shows one and waits for it to settle. The player's lives and coins are set just before
 * the step that depends on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/lives/LifeButton.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/MenuPopups.h"
#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"

namespace game_test {
namespace {

using game::ThemeMode;
using test_support::Pixel;
using test_support::Shot;

// Red has to be high with both other channels low, which keeps out white and pale panels, where
// all three are high.
bool IsHeart(Pixel p) {
    return p.r > 180 && p.g < 120 && p.b < 130;
}

// The menu's dialogs over a plain themed background, with the real icons.
class MenuPopupsScreenshotTest : public MenuPopupFixture {
public:
    void Build(ThemeMode mode) {
        Restart();
        UseShippedLooks(store, mode);
        engine::Engine::BuildScope build(*engine);
        ThemedBackground(canvas);
        settings = game::BuildSettingsPopup(popups);
        outOfLives = game::BuildOutOfLivesPopup(popups);
    }
    // Returns void because ASSERT_TRUE can be used only in a function that does.
    void Open(game::BasePopup& popup) {
        popup.Show(false);
        Seconds(1);
        ASSERT_TRUE(popup.Visible());
    }

    game::SettingsPopup* settings = nullptr;
    game::OutOfLivesPopup* outOfLives = nullptr;
};

TEST_F(MenuPopupsScreenshotTest, TheSettingsAndTheOutOfLivesPopupInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        Ready();
        Open(*settings);
        {
            const Shot shot(std::string("settings_") + row.name);
            ASSERT_TRUE(shot.Ok());
            // The panel between the switch rows and the buttons, the dimmed screen above it.
            EXPECT_TRUE(row.looks(shot.At(540, 560)));
            EXPECT_LT(shot.At(40, 1880).r, 110);
        }
        // Both popups share one canvas, so the first is closed before the second is photographed.
        settings->Hide(true);
        user->SetLife(0);
        Open(*outOfLives);
        {
            const Shot shot(std::string("out_of_lives_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(row.looks(shot.At(200, 820)));
        }
        // Mid-purchase: the first heart has filled.
        user->SetCoin(game_test::MenuPopupFixture::LifePrice);
        Press(*outOfLives->fillButton);
        // Timed to fall inside the filling animation. If the hearts fill at another pace, this
        // wait has to change with it.
        Seconds(0.9);
        const Shot shot(std::string("out_of_lives_filling_") + row.name);
        ASSERT_TRUE(shot.Ok());
        // The point comes from the heart's own transform, so it follows layout changes.
        const engine::Vector3 heart = outOfLives->hearts[0]->Transform().Position();
        EXPECT_TRUE(IsHeart(shot.At(static_cast<int>(heart.x), static_cast<int>(heart.y))));
    }
}

}  // namespace
}  // namespace game_test
