/*
 * Runs the real startup in each theme and photographs what the player meets when it cannot simply
 * go through: the logo, the connection-lost popup and the update popup. The engine is stopped and
 * started again for each theme, in a folder of its own. Theme, network state and remote settings
 * are put in place between that start and RunStartup, because startup reads them on its way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/device/Reachability.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "game/popups/ConnectionLostPopup.h"
#include "game/popups/PopupService.h"
#include "game/popups/UpdatePopup.h"
#include "game/startup/GameFixture.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"

namespace {

using game::ThemeMode;
using game_test::ThemeRow;
using game_test::Themes;
using test_support::Pixel;
using test_support::Shot;

class LoadingSceneScreenshotTest : public game_test::GameFixture {
protected:
    // The store is given to the theme manager before the mode is set. Call this after StartEngine
    // and before RunStartup, as both tests do.
    void UseTheme(ThemeMode mode) {
        game::ThemeManager::UseStore(store);
        game::ThemeManager::SetCurrent(mode);
    }
    void Offline() {
        engine->GetSystem<engine::device::Reachability>().Force(engine::device::NetworkReachability::None);
    }
};

TEST_F(LoadingSceneScreenshotTest, TheLogoThenTheConnectionLostPopupInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        StopEngine();
        // A folder per theme keeps files saved in the first pass from reaching the second.
        StartEngine(folder.Path() / row.name);
        UseTheme(row.mode);
        Offline();
        // False is the expected answer, since startup must not get through without a network.
        EXPECT_FALSE(RunStartup(1));
        {
            const Shot shot(std::string("loading_logo_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(row.looks(shot.At(40, 40))) << "the background";
            // The logo's first line, in its blue gradient, across the middle of the screen.
            int blue = 0;
            // Samples every second pixel, 390 in all. Gaps between letters are expected, so a
            // little over a tenth of them being blue is enough.
            for (int x = 150; x < 930; x += 2) {
                const Pixel p = shot.At(x, 1040);
                blue += p.b > p.r + 60;
            }
            EXPECT_GT(blue, 40);
        }
        EXPECT_FALSE(StepUntilFaded(2));
        auto* popup = game::PopupService::GetPopup<game::ConnectionLostPopup>();
        // The lookup can come back empty, so this has to hold before Visible is called.
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->Visible());
        const Shot shot(std::string("connection_lost_") + row.name);
        ASSERT_TRUE(shot.Ok());
        // The panel at the centre, the dimmed screen above it.
        EXPECT_TRUE(row.looks(shot.At(200, 960)));
        const Pixel dimmed = shot.At(40, 1880);
        EXPECT_LT(dimmed.r, 110);
    }
}

TEST_F(LoadingSceneScreenshotTest, TheUpdatePopupInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        StopEngine();
        StartEngine(folder.Path() / row.name);
        UseTheme(row.mode);
        // Set before startup runs. The settings name version 99.0 as a non-mandatory update, which
        // is what brings up the popup.
        engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(
            RemoteFolder(
                {{"Settings", R"({"Update": {"Android": {"Version": "99.0", "Mandatory": false}}})"}})
                .string());
        EXPECT_FALSE(RunStartup(4));
        auto* popup = game::PopupService::GetPopup<game::UpdatePopup>();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->Visible());
        const Shot shot(std::string("update_") + row.name);
        ASSERT_TRUE(shot.Ok());
        EXPECT_TRUE(row.looks(shot.At(200, 960)));
    }
}

}  // namespace
