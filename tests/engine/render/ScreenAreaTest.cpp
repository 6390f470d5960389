// A window wider than the game allows shows the game in a centred area of full height.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/render/Screen.h"

using engine::Rect;
using engine::render::Screen;

namespace {

class ScreenAreaTest : public testing_support::EngineFixture {};

TEST_F(ScreenAreaTest, TheGameAreaOfEachWindowShape) {
    struct Row {
        const char* name;
        int width, height;
        float widest;
        Rect area;
    };
    // The limit is width over height. For 1920 by 1080 the area is 1080 * 0.75 = 810 wide with
    // (1920 - 810) / 2 = 555 on each side. For 1000 by 700 it is 525 wide and the 237.5 left over
    // on a side is cut to 237. A limit of 0 means none, and an empty window still gives one pixel.
    const Row rows[] = {
        {"a full-HD landscape window", 1920, 1080, 0.75f, {555, 0, 810, 1080}},
        {"a window cut to 1000 x 700", 1000, 700, 0.75f, {237, 0, 525, 700}},
        {"exactly the widest shape", 750, 1000, 0.75f, {0, 0, 750, 1000}},
        {"a phone, taller than the widest", 540, 960, 0.75f, {0, 0, 540, 960}},
        {"a thin strip stays whole", 100, 1000, 0.75f, {0, 0, 100, 1000}},
        {"no limit set", 1920, 1080, 0, {0, 0, 1920, 1080}},
        {"a window of no size", 0, 0, 0.75f, {0, 0, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Screen::AreaOf(row.width, row.height, row.widest), row.area);
    }
}

TEST_F(ScreenAreaTest, TheScreenAndItsSafeAreaAreTheGameAreaAndFollowResizes) {
    Screen::SetWidestAspect(0.75f);
    Screen::SetSafeAreaInsets({0, 40, 0, 20});
    Screen::SetWindowSize(1920, 1080);
    EXPECT_EQ(Screen::Width(), 810);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::WindowWidth(), 1920);
    EXPECT_EQ(Screen::GameArea(), (Rect{555, 0, 810, 1080}));
    // Taken from an 810 by 1080 area: 20 off the bottom and 40 off the top leave 1020.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 20, 810, 1020})) << "insets from the game area's edges";
    // The orientation follows the game area, 810 by 1080, although the window itself is wider than
    // tall.
    EXPECT_EQ(Screen::Orientation(), engine::render::ScreenOrientation::Portrait);

    // A shape of 600 / 1000 = 0.6 is under the limit of 0.75, so no width is cut off.
    Screen::SetWindowSize(600, 1000);
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::GameArea(), (Rect{0, 0, 600, 1000})) << "a tall window is all game";

    // The 0.75 limit is still set, but it applies to sizes given through SetWindowSize and not to
    // this one.
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::Width(), 1920) << "a screen set by size has no bars";
    EXPECT_EQ(Screen::WindowWidth(), 1920);
}

}  // namespace
