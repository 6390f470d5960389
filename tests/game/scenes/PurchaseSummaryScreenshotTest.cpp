/*
 * Follows a purchase from its summary popup to the coin counter. Build sets up a small scene with
 * a backdrop, a counter starting at 120, the collectable manager and the popup.
 * PopupService::GetPurchasePopup then fills that same popup, so the tests read the rows through
 * their own pointer. Pressing continue sends icons flying, and the counter must have grown once
 * they are gone. A second test refills the open popup with longer and longer lists to check how
 * the rows fit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "game/app/App.h"
#include "game/collectables/RewardCollectable.h"
#include "game/collectors/CoinCollector.h"
#include "game/icons/IconTables.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/ConnectReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/PassReward.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/theme/ThemeManager.h"
#include "game/ui/UIButton.h"
#include "tests/game/GameFixture.h"
#include "support/Screenshot.h"

namespace {

using game::ThemeMode;
using test_support::Pixel;
using test_support::Shot;

// An empty component for CoroutineManager to run on. It is created anew in each Build, after the
// restart.
class Runner : public engine::Component {};

// A HUD scene: a backdrop, a coin counter at the top right, the icon spawner and the summary.
class PurchaseSummaryScreenshotTest : public game_testing::GameFixture {
protected:
    // Theme, icon tables and reward templates come before any object is built. The popup service
    // is initialized last, when the popup already exists under the canvas.
    void Build(ThemeMode mode) {
        Restart();
        game::ThemeManager::SetCurrent(mode);
        game::RegisterIconTables();
        game::RegisterRewardTemplates();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        Manager();
        auto* app = engine::GameObject::Create("App")->AddComponent<game::App>();
        {
            engine::Engine::BuildScope build(*engine);
            engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", canvas);
            backdrop->Transform().Stretch();
            game::dialog::Themed(
                *backdrop, {engine::Color::FromBytes(238, 232, 220), engine::Color::FromBytes(22, 24, 34)},
                0);
            engine::GameObject* pill = game::dialog::Child("Coins", canvas, {300, 110}, {330, 860});
            game::dialog::Themed(*pill, game::dialog::PanelColor, 40);
            engine::GameObject* counterObject = game::dialog::Child("Counter", pill, {260, 100}, {0, 0});
            game::dialog::Label(*counterObject, "", 60, game::dialog::InkColor);
            counterObject->AddComponent<framework::AnimatedValue>();
            auto* counter = counterObject->AddComponent<framework::CounterText>();
            // The collector sits on the pill and writes to the counter label inside it. The app is
            // given the same collector, which ties the flying coins to this counter.
            coins = pill->AddComponent<game::CoinCollector>();
            coins->counter = counter;
            app->coinCollector = coins;
        }
        game::BuildCollectableManager(engine::GameObject::Create("Collectables"), &canvas->Transform());
        engine::GameObject* popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
        popup = game::BuildPurchaseCompletedPopup(popups);
        Frame();
        // Set after the first frame. From 120, a reward of 30 has to end at 150, so the final
        // check shows that the amount was added and did not replace the old value.
        coins->SetValue(120, false);
        game::PopupService::Initialize();
    }
    // Walks every root of the active scene, since icons may hang anywhere in it. Only those active
    // in the hierarchy count, so an icon that exists but is switched off is not seen as flying.
    int FlyingIcons() const {
        int flying = 0;
        for (engine::GameObject* root : engine->ActiveScene().Roots()) {
            for (auto* icon : root->GetComponentsInChildren<game::RewardCollectable>()) {
                flying += icon->GetGameObject().ActiveInHierarchy();
            }
        }
        return flying;
    }

    game::CoinCollector* coins = nullptr;
    game::PurchaseCompletedPopup* popup = nullptr;
};

TEST_F(PurchaseSummaryScreenshotTest, ThreeRowsThenIconsFlyingToTheCoinCounterInBothThemes) {
    // The light flag is what the pixel check compares against: the panel's red must be above 200
    // in the light theme and must not be in the dark one.
    const struct {
        const char* name;
        ThemeMode mode;
        bool light;
    } themes[] = {{"light", ThemeMode::Light, true}, {"dark", ThemeMode::Dark, false}};
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.name);
        Build(theme.mode);
        auto coinReward = std::make_shared<game::CoinReward>();
        coinReward->Amount = 30;
        auto hints = std::make_shared<game::HintReward>();
        hints->Amount = 2;
        auto lives = std::make_shared<game::LifeReward>();
        lives->Amount = 1;
        game::PopupService::GetPurchasePopup({coinReward, hints, lives}, "Purchase Completed");
        popup->Show(false);
        Seconds(0.8);
        ASSERT_EQ(popup->RewardComponents().size(), 3u);
        {
            const Shot shot(std::string("purchase_summary_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            const Pixel panel = shot.At(200, 960);
            EXPECT_EQ(panel.r > 200, theme.light) << "the panel follows the theme";
        }

        popup->continueButton->Click.Raise(*popup->continueButton);
        // The two waits bracket the flight. After 1.1 seconds at least one icon must be in the
        // air, and 1.5 seconds later none may be left. Slower or later icons would need both
        // adjusted.
        Seconds(1.1);
        EXPECT_GT(FlyingIcons(), 0);
        {
            const Shot shot(std::string("purchase_summary_flight_") + theme.name);
            ASSERT_TRUE(shot.Ok());
        }
        Seconds(1.5);
        EXPECT_EQ(FlyingIcons(), 0);
        EXPECT_EQ(coins->Amount(), 150) << "the counter grew when the coins landed";
    }
}

// The first `count` of a bundle's mix of rewards, cycled.
std::vector<std::shared_ptr<game::Reward>> Mix(std::size_t count) {
    // The kinds repeat after five, so a list of seven ends with a second coin and a second hint
    // reward.
    std::vector<std::shared_ptr<game::Reward>> rewards;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<game::Reward> reward;
        switch (i % 5) {
            case 0: reward = std::make_shared<game::CoinReward>(); break;
            case 1: reward = std::make_shared<game::HintReward>(); break;
            case 2: reward = std::make_shared<game::ConnectReward>(); break;
            case 3: reward = std::make_shared<game::PassReward>(); break;
            default: reward = std::make_shared<game::LifeReward>(); break;
        }
        // A four-digit amount gives every row a long label, the harder case for fitting.
        reward->Amount = 4000;
        rewards.push_back(reward);
    }
    return rewards;
}

// The rows stand side by side, so fitting is a matter of x and width. A single row is measured
// first and serves as the full size for the later comparison.
TEST_F(PurchaseSummaryScreenshotTest, EveryRowOfABigBundleStaysInsideThePanelAndRowsShrinkOnlyWhenTheyMust) {
    Build(ThemeMode::Light);
    game::PopupService::GetPurchasePopup(Mix(1), "Purchase Completed");
    popup->Show(false);
    Seconds(0.8);
    ASSERT_EQ(popup->RewardComponents().size(), 1u);
    const float fullWidth = popup->RewardComponents()[0]->Transform().WorldRect().width;
    const engine::Rect panel = popup->GetGameObject().Find("Panel")->Transform().WorldRect();

    for (const std::size_t count : {3u, 5u, 7u}) {
        SCOPED_TRACE(count);
        // Refills the popup while it is still open, with a short wait for the new layout. The row
        // count must equal the reward count, so for seven rewards the repeated kinds keep rows of
        // their own.
        game::PopupService::GetPurchasePopup(Mix(count), "Purchase Completed");
        Seconds(0.3);
        const std::vector<game::RewardComponent*> rows = popup->RewardComponents();
        ASSERT_EQ(rows.size(), count);
        // Starts at the panel's left edge and then holds the right edge of the row before. Rows
        // may touch but not overlap, and they have to come in left-to-right order.
        float previousRight = panel.x;
        for (const game::RewardComponent* row : rows) {
            const engine::Rect rect = row->Transform().WorldRect();
            EXPECT_GE(rect.x, panel.x);
            EXPECT_LE(rect.x + rect.width, panel.x + panel.width);
            EXPECT_GE(rect.x, previousRight) << "rows overlap";
            previousRight = rect.x + rect.width;
        }
        // Shrinking is allowed for longer lists only; three rows must be as wide as the single
        // one.
        if (count == 3) {
            EXPECT_FLOAT_EQ(rows[0]->Transform().WorldRect().width, fullWidth) << "three rows fit unshrunk";
        }
    }
    // Taken after the loop, when the popup still shows the last list of seven.
    const Shot shot("purchase_summary_seven_rows");
    ASSERT_TRUE(shot.Ok());
}

}  // namespace
