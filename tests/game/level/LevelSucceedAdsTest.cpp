/*
 * Follows the coins of a finished level from the claim buttons through the ads to the player's
 * balance. Each test arranges how the ad service behaves, starts it, builds the popup with its
 * canvas and user, presses a button and steps time until the ad is over. Payments are checked
 * twice, through the amounts the popup reports and through the change in the user's coins, so a
 * report without a payment, or a payment without a report, fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Canvas.h"
#include "framework/zui/ZUIManager.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/player/UserManager.h"
#include "game/rewards/Reward.h"
#include "game/scenes/LevelPopups.h"
#include "tests/game/services/AdsFixture.h"

namespace game::testing {
namespace {

// The succeeded popup over the ad stand-in: every interstitial outcome ends the claim once, and
// the doubling pays only when its ad grants.
class LevelSucceedAdsTest : public AdsFixture {
protected:
    // Builds the least that the popup needs: a canvas registered with the UI manager and a user
    // manager holding a fresh user. The handler is attached before the popup is shown, so no
    // payment is missed, and one frame runs first so that the new components can start.
    LevelSucceedPopup* Show() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* zui = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        zui->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        auto* users = engine::GameObject::Create("UserManager")->AddComponent<UserManager>();
        users->user = std::make_shared<User>();
        user = users->user.get();
        auto* popup = BuildLevelSucceedPopup(canvas);
        popup->_data.Level = 9;
        popup->Executed.Subscribe(
            [this](LevelSucceedPopup&, std::shared_ptr<Reward> reward) { paid.push_back(reward->Amount); });
        engine->StepFrames(1);
        popup->Show(false);
        engine->StepFrames(1);
        return popup;
    }

    // Borrowed from the user manager, which owns the user, so it is valid only until the scene is
    // torn down.
    User* user = nullptr;
    std::vector<int> paid;
};

TEST_F(LevelSucceedAdsTest, EveryInterstitialOutcomeFinishesTheClaimOnce) {
    struct Row {
        const char* name;
        // Points to the fixture method that prepares the ad service, which runs before Start in
        // each pass.
        void (AdsFixture::*arrange)();
        std::size_t displays;
    };
    const Row rows[] = {
        {"shown and closed", &AdsFixture::NothingSpecial, 1},
        {"not ready", &AdsFixture::NoFill, 0},
        {"failed to display", &AdsFixture::DisplayFails, 0},
        {"no-ads owner", &AdsFixture::NoAds, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is rebuilt by hand for each row, since the framework does this only once per
        // test. The list of payments belongs to the test object and has to be cleared separately.
        TearDown();
        SetUp();
        paid.clear();
        (this->*row.arrange)();
        Start();
        auto* popup = Show();
        const int coins = user->Coin();
        // The second press comes while the first claim is still running and must be ignored,
        // otherwise 10 coins would be paid twice.
        popup->Claim();
        popup->Claim();
        StepSeconds(4);
        EXPECT_EQ(Displays(), row.displays);
        EXPECT_EQ(paid, std::vector<int>{10});
        EXPECT_EQ(user->Coin() - coins, 10);
    }
}

TEST_F(LevelSucceedAdsTest, AGrantedDoublingPaysTwiceTheCoinsOnce) {
    Start();
    auto* popup = Show();
    const int coins = user->Coin();
    popup->Claim2x();
    EXPECT_FALSE(popup->_coinButton->Interactable()) << "no second claim while the ad runs";
    StepSeconds(3);
    EXPECT_EQ(paid, std::vector<int>{20});
    // The level pays 10 coins, so the doubled claim adds 20 in one payment rather than 10 and
    // another 10.
    EXPECT_EQ(user->Coin() - coins, 20);
    popup->Claim();
    StepSeconds(2);
    EXPECT_EQ(user->Coin() - coins, 20) << "the coins were claimed already";
}

TEST_F(LevelSucceedAdsTest, ADoublingAdClosedEarlyGivesTheClaimsBack) {
    Start();
    auto* popup = Show();
    const int coins = user->Coin();
    popup->Claim2x();
    // Two frames bring the ad onto the screen but are too short for it to grant its reward, so
    // closing it now counts as early.
    engine->StepFrames(2);
    ASSERT_TRUE(Mediation().TapClose()) << "the doubling ad is on screen";
    StepSeconds(1);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(popup->_coinButton->Interactable()) << "the player can still take the coins";
    // The abandoned doubling must not use up the claim, so the plain 10 coins are still paid, and
    // only once.
    popup->Claim();
    StepSeconds(2);
    EXPECT_EQ(paid, std::vector<int>{10});
    EXPECT_EQ(user->Coin() - coins, 10);
}

}  // namespace
}  // namespace game::testing
