/*
 * Opens the zoom of the daily page's picture on several screen shapes and compares the picture's
 * screen rectangle before, during and after. The popup enlarges the page's own picture object and
 * not a copy, so one pointer is measured throughout and must end up where it began. Each row runs
 * on a fresh engine whose screen size is set before the menu is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Screen.h"
#include "game/daily/DailyManager.h"
#include "game/daily/PuzzleComponent.h"
#include "game/daily/PuzzlePopup.h"
#include "game/player/User.h"
#include "tests/game/daily/DailyMenuFixture.h"

using engine::Rect;
using engine::automation::UiQuery;
using engine::render::Screen;

namespace {

// The daily page's zoom on screens of several shapes, the whole screen the game's (no bars).
class PicturePopupTest : public game_test::DailyMenuFixture {
public:
    static void Press(game::UIButton& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }
};

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    // Each of the four values may differ by up to one unit on its own: x at 100 and 101 match, 100
    // and 101.5 do not. A failure prints both rectangles.
    const float tolerance = 1.0f;
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
        std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << " x " << a.height
                                         << ") against (" << b.x << ", " << b.y << ", " << b.width << " x "
                                         << b.height << ")";
}

}  // namespace

TEST_F(PicturePopupTest, TheEnlargedPictureFitsTheScreenKeepsItsShapeAndGoesBack) {
    struct Row {
        const char* name;
        int width, height;
        bool fullWidth;  // the picture takes the screen's width; else its height
        engine::Vector2 pictureSize;  // a picture of another shape; zero keeps the page's square one
    };
    // The side that fills the screen follows from the smaller scale. A 600 x 400 picture on 1080 x
    // 1920 could grow 1.8 times by width and 4.8 by height, so it becomes 1080 x 720 at full
    // width. A 400 x 600 one on 1080 x 720 has 2.7 and 1.2, so it becomes 480 x 720 at full
    // height.
    const Row rows[] = {
        {"a portrait phone", 1080, 1920, true, {}},
        {"a small landscape screen", 600, 400, false, {}},
        {"a landscape screen", 1080, 720, false, {}},
        {"a 600 x 400 picture on a portrait phone", 1080, 1920, true, {600, 400}},
        {"a 400 x 600 picture on a landscape screen", 1080, 720, false, {400, 600}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshEngine(row.name);
        Screen::SetSize(row.width, row.height);
        // Follows FreshEngine, which drops what was loaded before. The day only names the month,
        // since a picture's key holds just year and month.
        ASSERT_TRUE(LoadPicture(engine::DateTime(Year, Month, 1)));
        MakeUser();
        game::User::SetLevel(15);
        LoadMenu();
        Seconds(1);
        Menu()->SetTabIndex(0);
        Frames(2);
        game::DailyManager* page = Page();
        ASSERT_NE(page, nullptr);
        game::PuzzleComponent* picture = page->ShownPuzzle();
        ASSERT_NE(picture, nullptr);
        if (row.pictureSize.x > 0) {
            // With both anchors at one point the size delta is the picture's size itself; with the
            // anchors apart it would be added to the span between them.
            picture->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            picture->Transform().SetSizeDelta(row.pictureSize);
        }
        // Measured after the change of size and before the zoom, because the shape, the growth and
        // the way back are all judged against it.
        const Rect before = UiQuery::ScreenRect(picture->GetGameObject());
        ASSERT_GT(before.width, 0);

        Press(*page->zoomButton);
        Seconds(1);
        auto* popup = engine->FindObjectOfType<game::PuzzlePopup>(true);
        ASSERT_TRUE(popup && popup->Visible());
        const Rect enlarged = UiQuery::ScreenRect(picture->GetGameObject());
        const float w = static_cast<float>(row.width), h = static_cast<float>(row.height);
        // One pixel of slack on every side lets rounding pass.
        EXPECT_GE(enlarged.x, -1) << "inside the screen";
        EXPECT_GE(enlarged.y, -1);
        EXPECT_LE(enlarged.x + enlarged.width, w + 1);
        EXPECT_LE(enlarged.y + enlarged.height, h + 1);
        EXPECT_NEAR(enlarged.width / enlarged.height, before.width / before.height, 0.01f) << "its shape kept";
        EXPECT_NEAR(enlarged.Center().x, w / 2, 1.0f) << "at the centre";
        EXPECT_NEAR(enlarged.Center().y, h / 2, 1.0f);
        if (row.fullWidth) {
            EXPECT_NEAR(enlarged.width, w, 1.0f);
        } else {
            EXPECT_NEAR(enlarged.height, h, 1.0f);
        }
        EXPECT_GT(enlarged.width, before.width) << "larger than on the page";

        Press(*popup->continueButton);
        Seconds(1);
        EXPECT_FALSE(popup->Visible());
        EXPECT_TRUE(SameRect(UiQuery::ScreenRect(picture->GetGameObject()), before)) << "back in its place";
    }
}
