/*
 * Runs the game's start-up into a real scene for each table row, then shows and hides the loading
 * overlay there. One fixed screen point is hit-tested before, during and after, through the same
 * event system that delivers taps. While the overlay is up, a real press and release at that point
 * must neither click the button nor change the scene. Rows with a shot name also have their
 * rendered pixels checked for the dimming and the caption.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/AppKeys.h"
#include "game/app/App.h"
#include "game/startup/GameFixture.h"
#include "game/startup/Loading.h"
#include "game/theme/ThemeManager.h"
#include "game/ui/UIButton.h"
#include "support/Screenshot.h"

namespace {

using test_support::Pixel;
using test_support::Shot;

class WaitingOverlayTest : public game_test::GameFixture {
protected:
    const engine::GameObject* HitAt(engine::Vector2 at) {
        return engine::input::EventSystem::Current().ObjectAt(at);
    }
    // A hit on a descendant counts, since the topmost object at a button's centre may be its label
    // or image. A null hit, where nothing was found, belongs to no root.
    static bool Under(const engine::GameObject* hit, const engine::GameObject& root) {
        return hit && (hit == &root || hit->IsChildOf(root));
    }
    static engine::Vector2 CentreOf(const game::UIButton& button) {
        const engine::Vector3 at = button.Transform().Position();
        return {at.x, at.y};
    }
    // Frames run between press and release so that the engine sees them as separate input, and
    // again afterwards so that handlers have run before the caller checks.
    void Tap(engine::Vector2 at) {
        auto& events = engine::input::EventSystem::Current();
        events.PointerDown(0, at);
        engine->StepFrames(2);
        events.PointerUp(0, at);
        engine->StepFrames(2);
    }
};

// After start-up the loading screen has faded out, but the overlay belongs to its root: it must
// still show over the scene that follows, and take the taps meant for that scene.
TEST_F(WaitingOverlayTest, ShowsOverTheSceneThatFollowsAndSwallowsItsTaps) {
    const struct {
        const char* scene;
        int level;
        game::ThemeMode theme;
        const char* shot;  // null: none taken
    } rows[] = {{"Menu", 10, game::ThemeMode::Light, "waiting_overlay_menu"},
                {"Menu", 10, game::ThemeMode::Dark, "waiting_overlay_menu_dark"},
                {"Main", 1, game::ThemeMode::Light, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.scene) + (row.shot ? row.shot : ""));
        StopEngine();
        // Scene name plus theme number gives each of the three rows its own folder, so values
        // saved by one row cannot leak into the next.
        StartEngine(folder.Path() / (std::string(row.scene) + std::to_string(static_cast<int>(row.theme))));
        // These values are stored after the engine starts but before start-up runs, so that the
        // scene is built with them.
        store->Device().SetInt(game::ThemeManager::ThemeKey, static_cast<int>(row.theme));
        store->Device().SetInt("level_en", row.level);
        store->App().SetInt("showed_dark_mode", 1);  // no popup of the menu's own over its buttons
        ASSERT_TRUE(RunStartup(10));
        ASSERT_EQ(ActiveScene(), row.scene);
        engine->StepFrames(60);
        game::UIButton* play = game::App::GetPlayButton();
        auto* overlay = engine->FindObjectOfType<game::Loading>(true);
        ASSERT_TRUE(overlay);
        // Any button of the scene stands for what the player might tap under the overlay.
        const engine::Vector2 target = play ? CentreOf(*play)
                                            : engine::Vector2{engine::render::Screen::Width() / 2.0f,
                                                              engine::render::Screen::Height() / 2.0f};
        EXPECT_FALSE(Under(HitAt(target), overlay->GetGameObject())) << "hidden, it takes nothing";
        if (play) EXPECT_TRUE(Under(HitAt(target), play->GetGameObject()));

        game::Loading::Show();
        engine->StepFrames(30);
        EXPECT_TRUE(Under(HitAt(target), overlay->GetGameObject()));
        int clicks = 0;
        if (play) play->Click.Subscribe([&clicks](game::UIButton&) { ++clicks; });
        Tap(target);
        EXPECT_EQ(clicks, 0);
        // A scene change would take some frames to show, so the active scene is compared only
        // after a wait.
        engine->StepFrames(60);
        EXPECT_EQ(ActiveScene(), row.scene) << "the tap under the overlay started nothing";
        if (row.shot) {
            const Shot shot(row.shot);
            ASSERT_TRUE(shot.Ok());
            // The dimmer darkens the menu all over, the caption shows light at the centre.
            const Pixel corner = shot.At(40, 40);
            // The limit of 450 for the three channels together is an average of 150 each.
            EXPECT_LT(corner.r + corner.g + corner.b, 3 * 150);
            // The extremes start reversed so that the first light pixel sets both. With no light
            // pixel they would still average to the exact centre, which is why the count is
            // checked as well.
            int light = 0, left = shot.Width(), right = 0;
            for (int x = 0; x < shot.Width(); x += 2) {
                const Pixel p = shot.At(x, engine::render::Screen::Height() / 2);
                if (p.r <= 200 || p.g <= 200 || p.b <= 200) continue;
                ++light;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            EXPECT_GT(light, 10) << "the caption";
            // For example, light pixels from 400 to 680 in a shot 1080 wide give a middle of 540,
            // exactly the centre; up to 60 pixels off is accepted.
            EXPECT_NEAR((left + right) / 2, shot.Width() / 2, 60) << "the caption sits at the centre";
        }

        game::Loading::Hide();
        engine->StepFrames(30);
        EXPECT_FALSE(Under(HitAt(target), overlay->GetGameObject())) << "hidden again, taps reach the scene";
        if (play) EXPECT_TRUE(Under(HitAt(target), play->GetGameObject()));
    }
}

}  // namespace
