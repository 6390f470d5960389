/*
 * Renders the level-succeeded and keep-playing popups over a real level scene and checks them in
 * two ways: by the colour of pixels sampled at offsets from a control's centre, and by comparing
 * the screen rectangles of its parts. Popups() starts a level and returns the object the popups
 * are built under. Tests then build a popup, fill its _data, run a frame, show it without
 * animation and wait for it to settle before a shot or a measurement. The data has to be in place
 * before Show, which draws from it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/purchasing/IAPStoreService.h"
#include "engine/automation/UiQuery.h"
#include "engine/files/Paths.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/popups/PopupService.h"
#include "game/scenes/LevelPopups.h"
#include "game/icons/IconTables.h"
#include "game/scenes/RewardTemplates.h"
#include "game/store/Bundle.h"
#include "game/store/PurchasedButton.h"
#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"
#include "support/UiLayout.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/store/StoreFixture.h"

namespace {

using test_support::Centre;
using test_support::Near;
using test_support::Shot;

// Looser than the default: the samples sit on tinted buttons and bars.
constexpr int Tolerance = 14;

// The succeeded and keep-playing popups over the level scene, rendered off-screen.
class LevelPopupsScreenshotTest : public game_testing::LevelFixture {
protected:
    // The popup layer is looked up beside the level manager, under the same parent. The result is
    // null when no such object exists, so callers assert on it before building anything there.
    engine::GameObject* Popups() {
        Play(1);
        Seconds(1);
        return manager->GetGameObject().Parent()->Find("Popups");
    }
};

TEST_F(LevelPopupsScreenshotTest, TheSucceededPopupRendersItsBarAndClaims) {
    engine::GameObject* popups = Popups();
    ASSERT_NE(popups, nullptr);
    // Every group found, as at the end of a won level.
    auto* found = game::PopupService::GetPopup<game::FoundGroupsPopup>();
    ASSERT_NE(found, nullptr);
    for (game::WinPanel* panel : found->Panels()) panel->GetGameObject().SetActive(true);
    auto* popup = game::BuildLevelSucceedPopup(popups);
    // Level 150 is the third of its chapter of seven, as 150 - 147 = 3, so the bar runs from 2/7
    // to 3/7. That puts the end of the fill a little left of the middle, which the two bar samples
    // below rely on.
    popup->_data.Level = 150;
    popup->_data.Difficulty = game::Difficulty::HARD;
    Frame();
    popup->Show(false);
    // The bar moves after the popup opens, so the shot waits for it to reach its final value.
    Seconds(3);
    const Shot shot("level_succeeded");
    ASSERT_TRUE(shot.Ok());
    // Showing the popup takes the panels over from the found-groups popup, so the same panel
    // objects are now children of this one.
    EXPECT_EQ(popup->_foundGroups->ChildCount(), found->Panels().size()) << "the groups moved into the popup";
    auto& claim2x = popup->_coinButton2x->GetGameObject();
    EXPECT_TRUE(Near(shot.At(Centre(claim2x) + engine::Vector2{-120, 0}),
                     engine::Color::FromBytes(96, 178, 112), Tolerance))
        << "the doubling button in its green";
    // One sample on either side of the bar's middle: at 3/7 the left one falls on the fill and the
    // right one on the empty track. A level with a fuller bar would need other offsets.
    const auto bar = Centre(popup->_chapterSlider->GetGameObject());
    EXPECT_TRUE(
        Near(shot.At(bar + engine::Vector2{-220, 0}), engine::Color::FromBytes(232, 176, 46), Tolerance))
        << "the chapter bar, at 3/7, is gold near its start";
    EXPECT_TRUE(
        Near(shot.At(bar + engine::Vector2{220, 0}), engine::Color::FromBytes(226, 219, 204), Tolerance))
        << "and bare near its end";
}

// A panel cut in half by the list's edge reads as a broken list; a hard level's line must not cover it.
TEST_F(LevelPopupsScreenshotTest, TheFoundGroupsShowWholePanelsAndTheHardLineBelowThem) {
    using engine::automation::UiQuery;
    engine::GameObject* popups = Popups();
    ASSERT_NE(popups, nullptr);
    auto* found = game::PopupService::GetPopup<game::FoundGroupsPopup>();
    ASSERT_NE(found, nullptr);
    // All the panels are switched on, as after a win, so the list has its full content to fit.
    for (game::WinPanel* panel : found->Panels()) panel->GetGameObject().SetActive(true);
    const struct {
        const char* name;
        game::Difficulty difficulty;
        // How many whole panels the list must show: the line of a hard level takes the room of
        // one, leaving 3 of 4.
        std::size_t shown;
    } rows[] = {{"an easy level shows its four groups", game::Difficulty::EASY, 4},
                {"a hard level gives one panel's room to its line", game::Difficulty::HARD, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* popup = game::BuildLevelSucceedPopup(popups);
        popup->_data.Level = 150;
        popup->_data.Difficulty = row.difficulty;
        Frame();
        popup->Show(false);
        Seconds(3);
        // Rows of the list, by their vertical extent (a panel keeps its board slot's width; the mask
        // clips it). A pixel of slack: the first panel's top edge meets the list's own.
        const engine::Rect list = UiQuery::ScreenRect(popup->_scrollRect->Viewport()->GetGameObject());
        std::size_t shown = 0;
        for (game::WinPanel* panel : found->Panels()) {
            const engine::Rect rect = UiQuery::ScreenRect(panel->GetGameObject());
            // With a list from 100 to 300, a panel from 99.5 to 179.5 is inside, one starting at
            // 299.5 is outside, and one from 250 to 330 is neither, which is the cut panel this
            // test refuses.
            const bool inside = rect.y >= list.y - 1 && rect.y + rect.height <= list.y + list.height + 1;
            const bool outside = rect.y >= list.y + list.height - 1 || rect.y + rect.height <= list.y + 1;
            EXPECT_TRUE(inside || outside) << "a panel half in the list: " << rect.y << "+" << rect.height
                                           << " in " << list.y << "+" << list.height;
            // The bool adds 1 for a panel wholly inside and 0 otherwise.
            shown += inside;
        }
        EXPECT_EQ(shown, row.shown);
        const engine::Rect chapter = UiQuery::ScreenRect(*popup->_chapterLabel);
        // An easy level leaves this text empty, so there is no line to measure.
        if (row.difficulty == game::Difficulty::HARD) {
            const engine::Rect line = test_support::Inked(popup->_hardLevelCompletedText->GetGameObject());
            EXPECT_FALSE(test_support::Overlap(line, list));
            EXPECT_FALSE(test_support::Overlap(line, chapter));
        }
        EXPECT_FALSE(test_support::Overlap(list, chapter));
        // The panels go back to their board popup's slots only with a new level; keep them here.
        for (game::WinPanel* panel : found->Panels()) panel->GetGameObject().SetParent(popups, true);
        // The next row uses the same panels, so they must have left this popup before it is
        // destroyed.
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
}

TEST_F(LevelPopupsScreenshotTest, TheKeepPlayingPopupRendersItsOfferInTheDark) {
    // The theme is chosen before the scene and the popup are built, so both are made in dark
    // colours.
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    engine::GameObject* popups = Popups();
    ASSERT_NE(popups, nullptr);
    auto* popup = game::BuildKeepPlayingPopup(popups);
    // Level, difficulty, continues so far, how many of those were paid by an ad, and whether it is
    // a daily puzzle. One continue with no ad puts the coin price at its second step, 450.
    popup->_data = {150, game::Difficulty::HARD, 1, 0, false};
    Frame();
    popup->Show(false);
    Seconds(2);
    const Shot shot("keep_playing_dark");
    ASSERT_TRUE(shot.Ok());
    // Sampled away from the button's centre, so the check reads its fill and not what is written
    // on it.
    EXPECT_TRUE(Near(shot.At(Centre(popup->keepPlayingButton->GetGameObject()) + engine::Vector2{-40, 50}),
                     engine::Color::FromBytes(96, 164, 240), Tolerance))
        << "the coin offer in the dark button colour";
    EXPECT_TRUE(Near(shot.At(Centre(*popup->_mistakePanel1->Parent()) + engine::Vector2{-400, 0}),
                     engine::Color::FromBytes(36, 39, 52), Tolerance))
        << "the dark panel";
}

// Shows the same popup once per theme with a working store and bundle list behind it. Store,
// reward templates, icons and bundles are set up again after every Again() and before the popup is
// built, since the card is filled from them when it is shown.
TEST_F(LevelPopupsScreenshotTest, TheKeepPlayingPopupShowsTheHardBundleCardInBothThemes) {
    // Declared outside the loop because the store service is handed its address in every round.
    game_test::LateStore purchases;
    purchases.Bind();
    for (const game_test::ThemeRow& row : game_test::Themes) {
        SCOPED_TRACE(row.name);
        Again();
        game::ThemeManager::SetTheme(row.mode);
        framework::IAPStoreService::Initialize(&purchases, {});
        game::RegisterRewardTemplates();
        // Icons are read from the source tree's assets, so the path is set before the icon tables
        // are registered.
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        game::RegisterIconTables();
        game::RemoteConfig::SetBundlesNew(
            std::make_shared<std::map<std::string, game::BundleJsonData>>(game::Config::BundlesNew1()));
        engine::GameObject* popups = Popups();
        ASSERT_NE(popups, nullptr);
        auto* popup = game::BuildKeepPlayingPopup(popups);
        // A hard level is what selects a bundle here, so the card must be on screen.
        popup->_data = {150, game::Difficulty::HARD, 1, 0, false};
        Frame();
        popup->Show(false);
        Seconds(2);
        game::Bundle& card = *popup->_endOfGameBundle;
        ASSERT_TRUE(card.GetGameObject().ActiveInHierarchy());
        // The price comes from the test store, which shows that the card asked the store for it.
        EXPECT_EQ(card.buyButton->Text(), game_test::LateStore::Price);
        ASSERT_GT(card.boosterTransform->GetGameObject().ChildCount(), 0u) << "the bundle's booster views";
        // The short card draws its reward rows smaller, never past its lower edge.
        EXPECT_GE(engine::automation::UiQuery::ScreenRect(card.otherTransform->GetGameObject()).Min().y,
                  engine::automation::UiQuery::ScreenRect(card.GetGameObject()).Min().y);
        // The theme's name is part of the shot's name, so the second shot does not replace the
        // first.
        const Shot shot(std::string("keep_playing_bundle_") + row.name);
        ASSERT_TRUE(shot.Ok());
        // The card follows the theme beside its title, and its price sits on the green button.
        const auto title = Centre(card.bundleTitle->GetGameObject());
        // Every theme row brings its own test for the colour expected beside the title.
        EXPECT_TRUE(row.looks(shot.At(title + engine::Vector2{-380, 0})));
        // The green of the buy button differs slightly between the themes, so the expected value
        // is chosen by the row's mode.
        EXPECT_TRUE(Near(shot.At(Centre(card.buyButton->GetGameObject()) + engine::Vector2{-100, 0}),
                         row.mode == game::ThemeMode::Light ? engine::Color::FromBytes(76, 175, 96)
                                                            : engine::Color::FromBytes(86, 190, 108),
                         Tolerance));
    }
}

}  // namespace
