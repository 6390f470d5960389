// The level's corner and side controls stay whole on every portrait phone, from 9:16 to 20:9 and
// taller, and keep the margin they have on 9:16.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelManager.h"
#include "support/UiLayout.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::Rect;
using engine::automation::UiQuery;
using engine::render::Screen;

struct Size {
    int width, height;
};
const Size PortraitSizes[] = {{1080, 1920}, {720, 1280}, {1080, 2340}, {1080, 2400}, {1440, 3360}};

std::string Name(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class HudCornersTest : public game_testing::LevelFixture {
protected:
    // The level screen on a phone of that size; its root, whose rectangle is the whole canvas.
    engine::GameObject& Open(const Size& size, bool first) {
        if (!first) Again();
        Screen::SetWindowSize(size.width, size.height);
        game::LevelManager* level = Play(1);
        Seconds(1);
        return *level->GetGameObject().Parent();
    }
};

TEST_F(HudCornersTest, CornerControlsLieInsideTheScreenOnEveryPortraitShape) {
    const char* corners[] = {"CoinButton", "SettingsButton", "FoundGroups"};
    bool first = true;
    for (const Size& size : PortraitSizes) {
        SCOPED_TRACE(Name(size));
        engine::GameObject& root = Open(size, first);
        first = false;
        for (const char* name : corners) {
            SCOPED_TRACE(name);
            engine::GameObject* control = root.Find(name);
            ASSERT_TRUE(control);
            const Rect r = UiQuery::ScreenRect(*control);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, size.width);
            EXPECT_LE(r.y + r.height, size.height);
            EXPECT_GT(r.width, 0);
        }
    }
}

// Measured in layout units from the nearer side, each control by the screen's side stands as far
// in as on 9:16, and Shuffle stays clear of Submit.
TEST_F(HudCornersTest, SideControlsKeepTheirMarginOnEveryPortraitShape) {
    const char* sides[] = {"Shuffle", "NoAdsButton", "TestPass", "CoinButton", "SettingsButton", "FoundGroups"};
    std::map<std::string, float> marginsOnNineBySixteen;
    bool first = true;
    for (const Size& size : PortraitSizes) {
        SCOPED_TRACE(Name(size));
        engine::GameObject& root = Open(size, first);
        const Rect screen = UiQuery::ScreenRect(root);
        const float pixelsPerUnit = screen.width / root.Transform().GetRect().width;
        for (const char* name : sides) {
            SCOPED_TRACE(name);
            engine::GameObject* control = root.Find(name);
            ASSERT_TRUE(control);
            const Rect r = UiQuery::ScreenRect(*control);
            const bool left = r.Center().x < screen.Center().x;
            const float margin = (left ? r.x - screen.x : screen.x + screen.width - r.x - r.width) / pixelsPerUnit;
            if (first) {
                EXPECT_GT(margin, 10) << "a control by the side keeps off the edge";
                marginsOnNineBySixteen[name] = margin;
            } else {
                EXPECT_NEAR(margin, marginsOnNineBySixteen[name], 0.5f);
            }
        }
        EXPECT_FALSE(test_support::Overlap(UiQuery::ScreenRect(*root.Find("Shuffle")),
                                           UiQuery::ScreenRect(*root.Find("Submit"))));
        first = false;
    }
}

}  // namespace
