/*
 * Plays the daily page's reward sequence once for each look in game_test::Themes, taking an
 * off-screen shot at each stop and checking a few pixels and visible strings in it. A round builds
 * its own engine, puts looks, gift bundles, pictures, player and won days in place, and only then
 * loads the menu. From there the steps lean on one another: each popup or bubble is closed and
 * given time to leave before the next is opened, so a failed step ends the test through an ASSERT.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/UiQuery.h"
#include "engine/files/Files.h"
#include "engine/json/Json.h"

#include "engine/input/PointerEventData.h"
#include "game/app/SceneParameters.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/config/ChapterBundleJsonData.h"
#include "game/config/RemoteConfig.h"
#include "game/daily/DailyManager.h"
#include "game/daily/PuzzleCollectionPopup.h"
#include "game/daily/PuzzlePopup.h"
#include "game/player/User.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/theme/ThemeManager.h"
#include "support/Screenshot.h"
#include "tests/game/daily/DailyMenuFixture.h"
#include "tests/game/theme/ThemedShots.h"

using engine::DateTime;
using game::DailyManager;
using test_support::Pixel;
using test_support::Shot;

namespace {

// Back from today's won puzzle, the fifth won day of April 2025, in each look: the pieces fly in,
// the first month gift is paid, then the second gift's bubble, the enlarged picture and the
// collection. Rendered off-screen and kept in the build folder to be looked at.
class DailyPopupsScreenshotTest : public game_test::DailyMenuFixture {
public:
    // Calls the click handler directly with a default event, so a press here says nothing about
    // whether the button can be reached on the screen.
    static void Press(game::UIButton& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }
    game::PurchaseCompletedPopup* Summary() const {
        return engine->FindObjectOfType<game::PurchaseCompletedPopup>(true);
    }
    // The shipped month gift bundles.
    static void UseShippedGifts() {
        // The amounts looked for below, "x100" and "x150", come from this asset, so changing the
        // coins there changes what the test must expect.
        const std::string text =
            engine::Files::ReadAllText(std::filesystem::path(QUADRELLE_SOURCE_ASSETS) / "ChapterBundlesNew.json");
        game::RemoteConfig::SetChapterBundlesNew(std::make_shared<std::map<std::string, game::ChapterBundleJsonData>>(
            engine::Json::Read<std::map<std::string, game::ChapterBundleJsonData>>(text)));
        // The order ties bundles to gifts: the first name is the bundle paid at the fifth win, the
        // second the one that allGifts[1] shows.
        game::RemoteConfig::SetDailyChapterBundles(std::make_shared<std::vector<std::string>>(
            std::vector<std::string>{"dailyChapterBundle1", "dailyChapterBundle2", "dailyChapterBundle3"}));
    }
    // An empty part of a centred dialog's panel, and of the page beside the picture (from the top).
    static constexpr int PanelX = 150, PanelY = 1300;
    // Like the panel's point this is a fixed pixel, so a layout change that puts text or a picture
    // there would make the look check read that instead.
    static constexpr int PageX = 40, PageY = 1500;

    // A match anywhere inside a visible string counts, so a caption may carry other text around
    // the part looked for.
    static bool Reads(const std::string& text) {
        for (const std::string& shown : engine::automation::UiQuery::VisibleStrings())
            if (shown.find(text) != std::string::npos) return true;
        return false;
    }
    // Sums the differences of the three colour channels: (200, 200, 200) against (180, 190, 185)
    // gives 20 + 10 + 15 = 45, just enough for the bubble's limit of 40.
    static int Distance(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
    // The look's name ends the file name, so the second round does not overwrite the shots of the
    // first.
    std::string ShotName(const char* what, const game_test::ThemeRow& theme) const {
        return std::string("daily_") + what + "_" + theme.name;
    }
};

}  // namespace

TEST_F(DailyPopupsScreenshotTest, TheRewardSequenceAndThePopupsInLightAndDark) {
    for (const game_test::ThemeRow& theme : game_test::Themes) {
        SCOPED_TRACE(theme.name);
        // Must come before the rest of the setup: with its own data folder each look starts
        // without won days, so today is the fifth win again and not a replay that earns no gift.
        FreshEngine(theme.name);
        game_test::UseShippedLooks(store, theme.mode);
        UseShippedGifts();
        ASSERT_GT(LoadAllPictures(), 12u);
        MakeUser(R"({"coin": 250, "life": 5})");
        game::User::SetLevel(15);
        // Won only writes the day records and makes no gift due. RecordWin then adds the fifth
        // day, which reaches the first gift, so its list cannot be empty.
        Won({1, 2, 3, 4});
        ASSERT_FALSE(DailyManager::RecordWin(DateTime(Year, Month, Today)).empty());
        // These values stand for a level just won and are set before LoadMenu, so that the menu
        // starts as a return from that level to tab 0, the daily page.
        game::SceneParameters::selectedDate = DateTime(Year, Month, Today);
        game::SceneParameters::gainedCoins = 10;
        game::SceneParameters::menu = 0;
        LoadMenu();
        Seconds(1.5);

        // The same popup object shows first the win summary and then the gift, so the pointer is
        // kept and the title tells which of the two is up.
        game::PurchaseCompletedPopup* summary = Summary();
        ASSERT_TRUE(summary && summary->Visible());
        ASSERT_EQ(summary->Title(), DailyManager::YouWinTitle);
        {
            const Shot shot(ShotName("you_win", theme));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(theme.looks(shot.AtTop(PanelX, PanelY))) << "the summary's panel in the look";
        }
        summary->OnContinueClick();
        // Short on purpose: the panel has gone but the pieces are still in flight. The longer wait
        // after the shot lets them land and the gift come up.
        Seconds(0.35);
        {
            const Shot shot(ShotName("you_win_flying", theme));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(theme.looks(shot.AtTop(PageX, PageY))) << "the page, no longer dimmed";
        }
        Seconds(3);
        ASSERT_EQ(summary->Title(), DailyManager::GiftTitle);
        ASSERT_TRUE(summary->Visible());
        {
            const Shot shot(ShotName("gift_unlocked", theme));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Reads("x100")) << "the first gift's coins";
            EXPECT_TRUE(theme.looks(shot.AtTop(PanelX, PanelY)));
        }
        summary->OnContinueClick();
        Seconds(3);
        ASSERT_FALSE(summary->Visible());

        DailyManager* page = Page();
        ASSERT_NE(page, nullptr);
        // The index counts from zero, so this is the second gift. Five wins do not earn it yet,
        // and the press shows what it holds.
        Press(*page->allGifts[1]);
        Seconds(0.5);
        {
            const Shot shot(ShotName("gift_bubble", theme));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Reads("x150")) << "the second gift's coins";
            // The bubble's edge stands apart from the page it lies on.
            const engine::Rect body = engine::automation::UiQuery::ScreenRect(page->bubble->parent->GetGameObject());
            // Both samples lie at mid height on the bubble's left side, 2 pixels in for the border
            // and 12 for the fill. With body.x at 300 they are columns 302 and 312.
            const Pixel edge = shot.At(static_cast<int>(body.x) + 2, static_cast<int>(body.Center().y));
            const Pixel inside = shot.At(static_cast<int>(body.x) + 12, static_cast<int>(body.Center().y));
            EXPECT_GT(Distance(edge, inside), 40) << "edge " << edge.r << "," << edge.g << "," << edge.b;
        }
        page->bubble->Hide();
        Seconds(0.5);

        Press(*page->zoomButton);
        Seconds(1);
        auto* zoom = engine->FindObjectOfType<game::PuzzlePopup>(true);
        ASSERT_TRUE(zoom && zoom->Visible());
        {
            const Shot shot(ShotName("picture_popup", theme));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Reads("April Showers")) << "the picture's title";
        }
        zoom->OnContinueClick();
        Seconds(1);

        Press(*page->collectionButton);
        Seconds(1);
        auto* collection = engine->FindObjectOfType<game::PuzzleCollectionPopup>(true);
        ASSERT_TRUE(collection && collection->Visible());
        {
            const Shot shot(ShotName("collection", theme));
            ASSERT_TRUE(shot.Ok());
            // Four days from Won and one from RecordWin make the 5.
            EXPECT_TRUE(Reads("5/30")) << "April's card, scrolled to";
            EXPECT_TRUE(theme.looks(shot.AtTop(PanelX, PanelY)));
        }
    }
}
