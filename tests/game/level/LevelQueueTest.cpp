/*
 * Checks how pending rewards are shown while a level is running, and how the coin counter on the
 * HUD lags behind the balance. Each test sets a starting balance, opens a level and steps time
 * past the fade or the popup delay. It then presses Continue on the summary and steps again so
 * that the coins can fly. The balance is read from the user and the displayed number from the coin
 * collector, so the two can be compared at each stage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/CounterText.h"
#include "game/collectors/CoinCollector.h"
#include "game/config/RemoteConfig.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/player/User.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/CoinReward.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// The level scene runs the popup queue itself, so what a level grants shows in the level.
class LevelQueueTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        game::RegisterRewardTemplates();  // start-up registers the rows and icons
    }
    // The key joins user id, install id and a gift name, so the gift belongs to this player on
    // this install. Call it before Play, so the table is in place when the level starts.
    void GiveGift(int coins) {
        auto reward = std::make_shared<game::CoinReward>();
        reward->Amount = coins;
        auto table = std::make_shared<game::RemoteConfig::GiftTable>();
        table->Set(game::User::GetID() + "|" + game::User::InstallID() + "|spring", {reward});
        game::RemoteConfig::SetRewards(table);
    }
    game::PurchaseCompletedPopup* Summary() const {
        return engine->FindObjectOfType<game::PurchaseCompletedPopup>(true);
    }
    // A scene without a collector or counter gives an empty string, so the comparison fails
    // instead of dereferencing null.
    std::string HudCoins() const {
        auto* collector = engine->FindObjectOfType<game::CoinCollector>(true);
        return collector && collector->counter ? collector->counter->GetText() : "";
    }
};

TEST_F(LevelQueueTest, AGiftShowsOnceTheLevelHasFadedInAndItsCoinsFlyToTheHud) {
    user->SetCoin(40);
    GiveGift(100);
    Play(1);
    game::PurchaseCompletedPopup* summary = Summary();
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->Visible()) << "not before the fade has gone";
    Seconds(2);
    EXPECT_TRUE(summary->Visible());
    EXPECT_EQ(summary->Title(), "Your Gift!");
    // The balance is credited before Continue is pressed: 40 + 100 = 140, while the counter below
    // still reads 40.
    EXPECT_EQ(user->Coin(), 140);
    EXPECT_EQ(HudCoins(), "40") << "the gift lands with its icons";
    summary->OnContinueClick();
    Seconds(3);
    EXPECT_EQ(HudCoins(), "140");
    EXPECT_FALSE(summary->Visible());
    EXPECT_FALSE(game::QueueCommandExecutor::IsStarted()) << "the run is over";
}

TEST_F(LevelQueueTest, TheChapterRewardShowsOverTheSucceededPopupAndFliesToTheHud) {
    AddLevel(7, {"g0", "g1", "g2", "g3"});
    user->SetCoin(65);
    Play(7);
    Seconds(2);
    auto* succeeded = engine->FindObjectOfType<game::LevelSucceedPopup>(true);
    ASSERT_TRUE(succeeded);
    succeeded->_data = {7, game::Difficulty::EASY, engine::DateTime(), false};
    succeeded->Show(false);
    Seconds(2.5);
    game::PurchaseCompletedPopup* summary = Summary();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->Visible());
    EXPECT_EQ(summary->Title(), "Chapter Completed!");
    // The chapter adds 40 to the 65 set above. The level's own coins are not included, since
    // nobody has claimed them on the popup.
    EXPECT_EQ(user->Coin(), 105);
    summary->OnContinueClick();
    Seconds(3);
    EXPECT_EQ(HudCoins(), "105");
    EXPECT_TRUE(succeeded->Visible()) << "the claim is still to come";
}

}  // namespace
