/*
 * Follows the purchase summary popup from being filled with rewards, through the tap on continue,
 * to the last reward icon landing. The fixture subscribes to the popup's four events and writes
 * them into one list, so tests can compare both which events came and in what order. Icons stay in
 * the air until a test lands them, which makes it possible to look at the state between the start
 * of a collect and its completion. A popup is filled with Initialize first and shown separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/rewards/BundleNoAdsReward.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/NoAdsReward.h"
#include "game/ui/UIButton.h"
#include "tests/game/popups/SummaryFixture.h"

namespace summary_test {
namespace {

using game::PurchaseCompletedPopup;
using game::Reward;
using Texts = std::vector<std::string>;

// What the popup raised, in order: "continue", "started", "landed Coin", "completed".
class PurchaseCompletedPopupTest : public SummaryFixture {
protected:
    // Listen needs the popup that the base SetUp builds. A test that builds the scene again gets a
    // new popup and has to call Listen again.
    void SetUp() override {
        SummaryFixture::SetUp();
        Listen();
    }
    void Listen() {
        popup->Continue.Subscribe([this](PurchaseCompletedPopup&) { raised.push_back("continue"); });
        popup->CollectStarted.Subscribe([this](PurchaseCompletedPopup&) { raised.push_back("started"); });
        popup->CollectCompleted.Subscribe([this](PurchaseCompletedPopup&) { raised.push_back("completed"); });
        popup->RewardCollectCompleted.Subscribe([this](PurchaseCompletedPopup&, Reward& reward) {
            raised.push_back("landed " + reward.GetID());
        });
    }
    // Raises the button's own Click event instead of going through pointer input, so a test can
    // tap even after the popup has hidden.
    void Tap() { popup->continueButton->Click.Raise(*popup->continueButton); }

    Texts raised;
};

TEST_F(PurchaseCompletedPopupTest, ARowForEachRewardWithAShopTemplateInOrderAndTheTitle) {
    auto coins = Make<game::CoinReward>(100);
    // Five entries give three rows: the null is skipped without failing and the bundle reward has
    // no row template, while the other three keep their order.
    popup->Initialize("Purchase Completed", {coins, Make<game::BundleNoAdsReward>(1), nullptr,
                                             Make<game::HintReward>(2), Make<game::NoAdsReward>(1)});
    EXPECT_EQ(Title(), "Purchase Completed");
    EXPECT_EQ(Rows(), (Texts{"x100", "x2", "No Ads"})) << "bundle no-ads has no shop row";
    ASSERT_EQ(popup->RewardComponents().size(), 3u);
    game::RewardComponent* first = popup->RewardComponents()[0];
    EXPECT_EQ(first->GetReward(), coins);
    EXPECT_EQ(first->GetGameObject().Parent(), &popup->rewardsParent->GetGameObject());
    EXPECT_EQ(first->Transform().LocalScale().x, 1);

    // The reference turns false when its component is destroyed. No frame is stepped before the
    // check, so the destruction must happen inside Initialize.
    const engine::Ref<game::RewardComponent> old(first);
    popup->Initialize("Your Gift!", {Make<game::LifeReward>(1)});
    EXPECT_FALSE(old) << "the earlier rows are destroyed at once";
    EXPECT_EQ(Title(), "Your Gift!");
    EXPECT_EQ(Rows(), (Texts{"x1"}));
    EXPECT_EQ(popup->rewardsParent->GetGameObject().ChildCount(), 1u);
}

TEST_F(PurchaseCompletedPopupTest, AMissingRowTemplateLeavesTheRowsOutWithALogLine) {
    // Starts over without the reward templates, and subscribes to the newly built popup.
    Restart();
    BuildScene(false);
    Listen();
    popup->Initialize("Purchase Completed", {Make<game::CoinReward>(5)});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Logged(engine::LogType::Info, "No object template named ShopRewardComponent"));
    // With no rows there is nothing to collect, so neither "started" nor "completed" follows.
    Tap();
    EXPECT_EQ(raised, (Texts{"continue"}));
}

TEST_F(PurchaseCompletedPopupTest, ThreeRowsRaiseAnArrivalPerIconAndOneCompletionAfterTheLast) {
    popup->Initialize("Purchase Completed",
                      {Make<game::CoinReward>(10), Make<game::HintReward>(1), Make<game::LifeReward>(2)});
    popup->Show(true);
    Tap();
    Seconds(0.1);
    // The icon count is not the amount: ten coins fly as five icons, while one hint gives one and
    // two lives give two, 5 + 1 + 2 = 8.
    ASSERT_EQ(icons->InTheAir(), 8u) << "five coins, one hint, two lives";
    EXPECT_EQ(raised, (Texts{"continue", "started"}));
    // Seven of the eight land, leaving one in the air, and the popup must not report completion
    // yet.
    icons->Land(7);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "completed"), 0);
    icons->Land();
    const auto count = [this](const char* what) { return std::count(raised.begin(), raised.end(), what); };
    EXPECT_EQ(count("landed Coin"), 5);
    EXPECT_EQ(count("landed Hint"), 1);
    EXPECT_EQ(count("landed Life"), 2);
    EXPECT_EQ(count("completed"), 1);
    EXPECT_EQ(raised.back(), "completed") << "after the last arrival";
}

TEST_F(PurchaseCompletedPopupTest, ContinueCollectsOncePerFillThenHides) {
    popup->Initialize("Purchase Completed", {Make<game::CoinReward>(2)});
    popup->Show(true);
    Tap();
    Seconds(0.1);
    EXPECT_EQ(icons->InTheAir(), 2u);
    EXPECT_FALSE(popup->Visible()) << "the template's Continue hides it";
    // Spawned is a running total, so it staying at 2 shows that the second tap launched nothing.
    // The tap itself is still announced.
    Tap();
    Seconds(0.1);
    EXPECT_EQ(icons->Spawned(), 2u) << "a second tap re-flies nothing";
    EXPECT_EQ(raised, (Texts{"continue", "started", "continue"}));

    // Filling again makes the popup collectable once more, and the total goes from 2 to 3.
    popup->Initialize("Purchase Completed", {Make<game::HintReward>(1)});
    popup->Show(true);
    Tap();
    Seconds(0.1);
    EXPECT_EQ(icons->Spawned(), 3u) << "a new fill flies again";
}

TEST_F(PurchaseCompletedPopupTest, WithoutRowsContinueRaisesOnlyContinue) {
    popup->Initialize("Your Gift!", {Make<game::BundleNoAdsReward>(1)});
    EXPECT_EQ(Title(), "Your Gift!");
    EXPECT_TRUE(Rows().empty());
    popup->Show(true);
    Tap();
    Seconds(0.1);
    EXPECT_EQ(raised, (Texts{"continue"}));
    EXPECT_TRUE(icons->Spawned() == 0);
}

TEST_F(PurchaseCompletedPopupTest, AFlightFromAnEarlierFillReportsNothingAfterARefill) {
    popup->Initialize("First", {Make<game::CoinReward>(1)});
    popup->Show(true);
    Tap();
    Seconds(0.1);
    // The coin is still in the air when the popup is refilled. Its landing must not be credited to
    // the new fill, so neither "landed Coin" nor "completed" is added.
    popup->Initialize("Second", {Make<game::HintReward>(1)});
    icons->LandAll();
    EXPECT_EQ(raised, (Texts{"continue", "started"}));
}

TEST_F(PurchaseCompletedPopupTest, FillingLeavesItHiddenAndShowingPlaysTheRewardScreenSound) {
    game::PopupService::GetPurchasePopup(Make<game::CoinReward>(3), "Purchase Completed");
    EXPECT_EQ(Rows(), (Texts{"x3"})) << "the one-reward form fills as a list of one";
    EXPECT_FALSE(popup->Visible()) << "filling does not show it";
    // Reading the sounds also clears them, so the next read holds just what Show asked for.
    Sounds();
    popup->Show(false);
    EXPECT_EQ(Sounds(), (Texts{"play sound reward"}));
}

TEST_F(PurchaseCompletedPopupTest, ASceneWithoutTheSummaryGivesNoneAndSaysSo) {
    // The scene is set up here with a manager but no summary popup, so the service is initialized
    // and still has none to return.
    Restart();
    Manager();
    Frame();
    game::PopupService::Initialize();
    EXPECT_EQ(game::PopupService::GetPurchasePopup(Make<game::CoinReward>(1), "Your Gift!"), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Info, "no purchase summary to show \"Your Gift!\""));
}

}  // namespace
}  // namespace summary_test
