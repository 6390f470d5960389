/*
 * Takes screenshots of the event page in each theme and compares single pixels with the expected
 * colours. One event goes through three views in order: the reward panel after a climb, the page
 * with its rows once the panel is closed, and the lost view after the clock passes the end. Each
 * view starts from the state the one before it left, so the order of the blocks matters. Texts and
 * visibility are checked beside the pixels, as a colour alone does not prove the right view is
 * open.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/UiQuery.h"
#include "game/app/App.h"
#include "game/events/wordpoints/ui/WordPointEventPopupItem.h"
#include "game/rewards/RewardComponent.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedShots.h"
#include "tests/game/events/wordpoints/WordPointsFixture.h"

namespace {

using events_testing::WordPointsFixture;
using game::WordPointEventPopupItem;
using test_support::Centre;
using test_support::Near;
using test_support::Shot;

// The granted step's check, the same in both themes.
const engine::Color CheckGreen = engine::Color::FromBytes(0x5c, 0x9c, 0x6e);
// The panel's card and the end view's card, light and dark.
const engine::Color PanelCard[] = {engine::Color::FromBytes(240, 233, 220), engine::Color::FromBytes(50, 54, 72)};
// Both card arrays are indexed by the theme: 0 is light and 1 is dark.
const engine::Color EndCard[] = {engine::Color::FromBytes(255, 255, 255), engine::Color::FromBytes(46, 51, 66)};

class WordPointPageScreenshotTest : public WordPointsFixture,
                                    public ::testing::WithParamInterface<game_test::ThemeRow> {
protected:
    // Returns null when the popup opens a page of another type, so callers assert on the result
    // before using it.
    WordPointEventPopupItem* ShowPage(const std::shared_ptr<game::WordPointEvent>& gameEvent) {
        popup->Initialize("WordPointEventPopupItem", "WordPointHelpedPopupItem", gameEvent, false);
        popup->Show(false);
        return dynamic_cast<WordPointEventPopupItem*>(Page());
    }
};

TEST_P(WordPointPageScreenshotTest, ThePageItsPanelAndItsEndView) {
    {
        const game_test::ThemeRow& theme = GetParam();
        const int dark = theme.mode == game::ThemeMode::Dark ? 1 : 0;
        // The looks are set before the event and the page exist, so that everything is built under
        // the theme of this row.
        game_test::UseShippedLooks(store, theme.mode);
        game::RegisterEventTemplates();
        // Step 1 reached since the last showing: the page climbs into its panel.
        auto gameEvent = Start(WordPoints(R"({"Progress": 0})"));
        ASSERT_TRUE(gameEvent);
        // Step 1 costs 5, so 7 tokens complete it and leave 2 for step 2. The page later shows
        // this as "2/10".
        gameEvent->AddPendingReward(Token(7));
        gameEvent->OnLevelSucceded();
        WordPointEventPopupItem* page = ShowPage(gameEvent);
        ASSERT_NE(page, nullptr);
        // Leaves time for the climb to finish, because the panel opens only after it.
        Seconds(5);
        {
            const Shot shot(std::string("wordpoints_page_panel_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            const auto views = page->rewardPopup->RewardComponents();
            ASSERT_EQ(views.size(), 1u);
            EXPECT_EQ(views[0]->Text(), "x10");
            // The sample lies 300 to the left of the centre, to hit the bare card instead of the
            // reward drawn on it.
            const engine::Vector2 left = Centre(page->rewardPopup->GetGameObject()) + engine::Vector2{-300, 0};
            EXPECT_TRUE(Near(shot.At(left), PanelCard[dark], 16)) << "the panel's card lies over the rows";
        }
        // The panel has to be closed first, since it covers the rows that the next screenshot
        // samples.
        Tap(page->rewardPopup->continueButton.Get());
        Seconds(3);
        {
            const Shot shot(std::string("wordpoints_page_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_EQ(page->progressText->GetText(), "2/10");
            game::WordPointMissionComponent* first = page->missions->Items()[0].Get();
            EXPECT_TRUE(Near(shot.At(Centre(first->claimCheckImage->GetGameObject())), CheckGreen, 30))
                << "step 1 shows its check";
            // Each theme row brings its own test for the background colour, so this line needs no
            // light or dark case.
            EXPECT_TRUE(theme.looks(shot.At(Centre(page->missions->GetGameObject()) + engine::Vector2{0, 330})))
                << "the page follows the theme below the rows";
        }

        // The time runs out: the lost view.
        SetNow(engine::DateTime(2026, 3, 11, 12, 0, 0, engine::DateTimeKind::Utc));
        // Initialises the popup again for the same event, now past its end. The returned page
        // replaces the old pointer, which must not be used after this.
        page = ShowPage(gameEvent);
        ASSERT_NE(page, nullptr);
        Seconds(1);
        // Called by hand so the end view is chosen now, with a frame after it to draw the change
        // before the screenshot.
        page->UpdateState();
        Frame();
        {
            const Shot shot(std::string("wordpoints_page_lost_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_EQ(page->endedTitle->GetText(), "Time is up!");
            const engine::Vector2 left = Centre(*page->endContainer) + engine::Vector2{-300, 0};
            EXPECT_TRUE(Near(shot.At(left), EndCard[dark], 16)) << "the end view's card is drawn";
            EXPECT_FALSE(page->missions->GetGameObject().ActiveInHierarchy());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, WordPointPageScreenshotTest, ::testing::ValuesIn(game_test::Themes),
                         [](const ::testing::TestParamInfo<game_test::ThemeRow>& info) {
                             // The theme's name becomes the test's suffix, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
