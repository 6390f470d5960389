// The level's corner controls stay whole on every portrait phone, from 9:16 to 20:9 and taller.
#include <gtest/gtest.h>

#include "engine/automation/UiQuery.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelManager.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::render::Screen;

class HudCornersTest : public game_testing::LevelFixture {};

TEST_F(HudCornersTest, CornerControlsLieInsideTheScreenOnEveryPortraitShape) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1080, 1920}, {720, 1280}, {1080, 2340}, {1080, 2400}, {1440, 3360}};
    const char* corners[] = {"CoinButton", "SettingsButton", "FoundGroups"};
    bool first = true;
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        if (!first) Again();
        first = false;
        Screen::SetWindowSize(size.width, size.height);
        game::LevelManager* level = Play(1);
        Seconds(1);
        engine::GameObject& root = *level->GetGameObject().Parent();
        for (const char* name : corners) {
            SCOPED_TRACE(name);
            engine::GameObject* control = root.Find(name);
            ASSERT_TRUE(control);
            const engine::Rect r = engine::automation::UiQuery::ScreenRect(*control);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, size.width);
            EXPECT_LE(r.y + r.height, size.height);
            EXPECT_GT(r.width, 0);
        }
    }
}

}  // namespace
