/*
 * Compares rendered pixels and popup contents to show that word point tokens appear on the board,
 * in the quit popup and in the succeeded popup. For each theme the one test plays level 1, submits
 * the two token groups, opens the quit popup, then finishes the level and looks at the win. The
 * event object lives across themes, so each pass has to clear the save, the level and the
 * collected tokens before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/UiQuery.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/QuitLevelPopup.h"
#include "game/popups/PopupService.h"
#include "game/rewards/RewardComponent.h"
#include "game/level/WordReward.h"
#include "game/rewards/LosingRewardItem.h"
#include "game/scenes/LevelPopups.h"
#include "game/theme/ThemedShots.h"
#include "tests/game/events/wordpoints/WordPointsFixture.h"

namespace {

using events_testing::WordPointsFixture;
using test_support::Centre;
using test_support::Near;
using test_support::Shot;

// The flower's gold heart, at the centre of every token icon.
const engine::Color FlowerHeart = engine::Color::FromBytes(255, 194, 52);

class WordPointScreenshotTest : public WordPointsFixture {};

TEST_F(WordPointScreenshotTest, TokensShowOnTheirTilesTheQuitPopupAndTheSucceededPopupInBothThemes) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    for (const game_test::ThemeRow& theme : game_test::Themes) {
        SCOPED_TRACE(theme.name);
        // The look is chosen before Play, so the level screen is built with it.
        game_test::UseShippedLooks(store, theme.mode);
        Play(1);
        Seconds(1.5);
        std::vector<game::WordReward*> views;
        for (game::Word* tile : level->Words()) {
            for (const auto& [reward, view] : tile->rewardsManager->Items()) views.push_back(view.Get());
        }
        ASSERT_EQ(views.size(), 2u);
        {
            const Shot shot(std::string("wordpoints_board_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            for (game::WordReward* view : views) {
                ASSERT_TRUE(view->_icon->GetSprite()) << "the flower icon loaded";
                EXPECT_TRUE(Near(shot.At(Centre(view->_icon->GetGameObject())), FlowerHeart, 20));
            }
        }

        // Finding both token groups collects two tokens, which the quit popup shows as a single
        // item reading x2.
        for (int group : TokenGroups()) Submit(group);
        Seconds(2);
        auto* quit = game::BuildQuitLevelPopup(level->GetGameObject().Parent()->Find("Popups"));
        Frame();
        quit->Show(false);
        Seconds(1.5);
        const auto items = quit->_multipleLosingObjects->GetComponentsInChildren<game::LosingRewardItem>();
        ASSERT_EQ(items.size(), 1u);
        {
            const Shot shot(std::string("wordpoints_quit_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_EQ(items[0]->text->GetText(), "x2");
            EXPECT_TRUE(Near(shot.At(Centre(items[0]->icon->GetGameObject())), FlowerHeart, 20));
        }
        // Removed before the win, so that the popup is not in the next shot.
        engine::Destroy(&quit->GetGameObject());
        Frame();

        // The win: the succeeded popup's row shows the banked tokens above the coins, apart from them.
        for (int group = 0; group < 4; ++group) {
            // The two token groups are locked by now and OfGroup returns nothing for them; passing
            // over them avoids pressing submit with no tiles selected.
            if (!OfGroup(group).empty()) Submit(group);
        }
        Seconds(5);
        auto* succeeded = game::PopupService::GetPopup<game::LevelSucceedPopup>();
        ASSERT_NE(succeeded, nullptr);
        const auto gained = succeeded->_rewardsContainer->GetComponentsInChildren<game::RewardComponent>();
        ASSERT_EQ(gained.size(), 1u);
        {
            const Shot shot(std::string("wordpoints_succeeded_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_EQ(gained[0]->Text(), "x2");
            EXPECT_TRUE(Near(shot.At(Centre(gained[0]->icon->GetGameObject())), FlowerHeart, 20));
            const auto row = engine::automation::UiQuery::ScreenRect(gained[0]->GetGameObject());
            const auto coins = engine::automation::UiQuery::ScreenRect(succeeded->_coinText->GetGameObject());
            // Screen y grows upwards here, so the row's lower edge must be higher than the coins'
            // upper edge, which also rules out overlap.
            EXPECT_GT(row.Min().y, coins.Max().y)
                << "the tokens sit above the coins, not over them";
        }
        // The next theme starts the level afresh.
        game::LevelManagerSaveSystem::ClearSaveData(*level);
        engine::Destroy(level->GetGameObject().Parent());
        Frame();
        // Tokens collected in this pass are dropped, so that the next theme counts x2 again.
        gameEvent->ClearLoseableRewards();
    }
}

}  // namespace
