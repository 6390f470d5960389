/*
 * Checks the panel that presents won rewards: what it shows, which events it raises and when it
 * hides. The fixture builds the panel from its template and notes every raised event in one list,
 * so the tests compare order as well as content. A test fills the panel, shows it, presses
 * continue and then waits long enough for a flight to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "game/events/ui/EventRewardWinPopupItem.h"
#include "game/icons/IconTables.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/GameFixture.h"

namespace {

// A reward of the word-points kind, which has no shop view.
class TokenReward : public game::Reward {
public:
    // This type gets no view on the panel, which makes the class useful for both the empty and the
    // mixed fill.
    game::RewardType Type() const override { return game::RewardType::WordPointReward; }
    void SendAnalytics() override {}
};

class EventRewardWinPanelTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Manager();
        // Icons and templates are registered before LoadPrefab, which finds the panel by name.
        game::RegisterIconTables();
        game::RegisterRewardTemplates();
        game::RegisterEventTemplates();
        panel = engine::Instantiate(*engine::Resources::LoadPrefab("EventRewardWinPanel"), canvas)
                    ->GetComponent<game::EventRewardWinPopupItem>();
        ASSERT_NE(panel, nullptr);
        Frame();
        panel->Continue.Subscribe([this](game::EventRewardWinPopupItem&) { raised.push_back("Continue"); });
        panel->CollectStarted.Subscribe([this](game::EventRewardWinPopupItem&) { raised.push_back("CollectStarted"); });
        panel->CollectCompleted.Subscribe(
            [this](game::EventRewardWinPopupItem&) { raised.push_back("CollectCompleted"); });
    }
    // Raises the button's click directly, so no pointer position is involved.
    void PressContinue() { panel->continueButton->Click.Raise(*panel->continueButton); }

    game::EventRewardWinPopupItem* panel = nullptr;
    std::vector<std::string> raised;
};

TEST_F(EventRewardWinPanelTest, RewardsWithoutAShopViewShowNothingAndContinueOnlySaysSo) {
    panel->Initialize({std::make_shared<TokenReward>(), std::make_shared<TokenReward>()}, "");
    EXPECT_TRUE(panel->RewardComponents().empty());
    EXPECT_EQ(panel->titleText->GetText(), "You won!") << "an empty title keeps the template's";
    panel->Show();
    Frames(30);
    PressContinue();
    // Time for a flight to start; the list still holds just Continue afterwards.
    Frames(60);
    EXPECT_EQ(raised, (std::vector<std::string>{"Continue"}));
    EXPECT_TRUE(panel->animation->Group()->visible) << "nothing to fly, so the panel stays";
}

TEST_F(EventRewardWinPanelTest, ShownRewardsFlyOnContinueAndANewFillReplacesThem) {
    auto coins = std::make_shared<game::CoinReward>();
    coins->Amount = 25;
    panel->Initialize({coins, std::make_shared<TokenReward>()}, "Stage cleared!");
    EXPECT_EQ(panel->titleText->GetText(), "Stage cleared!");
    ASSERT_EQ(panel->RewardComponents().size(), 1u) << "only the kind with a shop view";
    // The title is empty again and the token is gone, so one view is expected; keeping the old one
    // would give two.
    panel->Initialize({coins}, "");
    // The count is taken after a frame, when the replaced views are gone.
    Frame();
    ASSERT_EQ(panel->RewardComponents().size(), 1u) << "the earlier views went";
    panel->Show();
    Frames(30);
    PressContinue();
    Seconds(3);
    EXPECT_EQ(raised, (std::vector<std::string>{"Continue", "CollectStarted", "CollectCompleted"}));
    EXPECT_FALSE(panel->animation->Group()->visible) << "the panel hid as the rewards flew";
}

}  // namespace
