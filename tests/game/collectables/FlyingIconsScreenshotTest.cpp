/*
 * Plays a coin purchase in a small scene and takes a picture while its icons are still in the air.
 * Box and Make supply the scene's pieces, and the test joins them to the game's collector,
 * container and App, then moves time on by hand. The order matters: the scene is built in a build
 * scope, frames are stepped so the rows get their icons, the move is started, and the picture is
 * taken before time advances again. Counting landed and flying icons ties the picture to the final
 * balance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/files/Paths.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "game/app/App.h"
#include "game/collectables/RewardCollectable.h"
#include "game/collectors/CoinCollector.h"
#include "game/icons/IconTables.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/player/PlayerFixture.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/RewardTemplates.h"
#include "support/Screenshot.h"

namespace game_test {
namespace {

constexpr engine::Color Night = engine::Color::FromBytes(24, 28, 38);
constexpr engine::Color Bar = engine::Color::FromBytes(44, 50, 66);
constexpr engine::Color Paper = engine::Color::FromBytes(250, 246, 238);

// Has no behaviour of its own. CoroutineManager::Initialize below takes a component by reference,
// and this one sits on the canvas, so it stays with the scene.
class Runner : public engine::Component {};

// T needs a default constructor and the members Amount and Reason. Each call makes a new reward,
// so the rows share no state.
template <class T>
std::shared_ptr<T> Make(int amount) {
    auto reward = std::make_shared<T>();
    reward->Amount = amount;
    reward->Reason = "purchase";
    return reward;
}

// A HUD bar with the coin counter and a panel of three granted rewards whose icons fly to it, drawn
// with the game's own icons.
class FlyingIconsScreenshotTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        FreshUser();
        // Three steps up from tests/game/collectables lead to the root, where assets lies. The
        // path comes from __FILE__, so the source tree must still be where it was compiled.
        engine::Paths::SetStreamingAssetsPath(std::filesystem::path(__FILE__).parent_path() /
                                              "../../../assets");
        game::RegisterIconTables();
        game::RegisterRewardTemplates();
    }
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                            engine::Vector2 at, engine::Color color, int radius) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->Transform().SetSizeDelta(size);
        object->Transform().SetAnchoredPosition(at);
        auto* image = object->AddComponent<engine::ui::Image>();
        // A radius of 40 gives a 160 by 160 sprite. Slicing stretches only its middle, so the
        // corners stay round when the box is 340 by 110.
        image->SetSprite(engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius));
        image->SetType(engine::ui::ImageType::Sliced);
        image->SetColor(color);
        return object;
    }
};

TEST_F(FlyingIconsScreenshotTest, IconsFlyingFromThreeRewardsToTheCoinCounterRenderOffScreen) {
    engine::GameObject* canvas = nullptr;
    game::CoinCollector* coins = nullptr;
    game::RewardsContainer* rewards = nullptr;
    {
        engine::Engine::BuildScope build(*engine);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        engine::GameObject* background = engine::GameObject::Create("Background", canvas);
        background->Transform().Stretch();
        background->AddComponent<engine::ui::Image>()->SetColor(Night);

        engine::GameObject* counter = Box("Coins", canvas, {340, 110}, {0, 860}, Bar, 40);
        engine::GameObject* coinIcon = engine::GameObject::Create("CoinIcon", counter);
        coinIcon->Transform().SetSizeDelta({90, 90});
        coinIcon->Transform().SetAnchoredPosition({-110, 0});
        auto* coinImage = coinIcon->AddComponent<engine::ui::Image>();
        engine::GameObject* amount = engine::GameObject::Create("Amount", counter);
        amount->Transform().SetSizeDelta({200, 90});
        amount->Transform().SetAnchoredPosition({50, 0});
        auto* text = amount->AddComponent<engine::ui::Text>();
        text->SetFontSize(60);
        text->SetColor(engine::Color::White());
        amount->AddComponent<framework::AnimatedValue>();
        auto* counterText = amount->AddComponent<framework::CounterText>();
        coins = counter->AddComponent<game::CoinCollector>();
        coins->counter = counterText;
        auto icon = game::IconVisualDataManager::GetIcon("coin");
        // The icon is requested first and its Result read two frames later, which gives the
        // request time to finish.
        engine->StepFrames(2);
        coinImage->SetSprite(icon.Result());

        engine::GameObject* panel = Box("Panel", canvas, {860, 520}, {0, -100}, Paper, 48);
        engine::GameObject* row = engine::GameObject::Create("Row", panel);
        row->Transform().SetSizeDelta({800, 300});
        rewards = panel->AddComponent<game::RewardsContainer>();
        rewards->parent = &row->Transform();
        framework::CoroutineManager::Initialize(*canvas->AddComponent<Runner>());
        auto* app = canvas->AddComponent<game::App>();
        app->coinCollector = coins;
        game::BuildCollectableManager(canvas, &canvas->Transform());
    }
    engine->StepFrames(2);
    // A known start of 120, set without the flag, makes the balance at the end predictable.
    coins->SetValue(120, false);
    // The coin reward has to come first, because the code below moves Rewards()[0] and counts
    // coins.
    rewards->Add<game::EnumToShopRewardAttribute>(
        {Make<game::CoinReward>(30), Make<game::HintReward>(2), Make<game::LifeReward>(1)});
    // One x position for each of the three rewards. The loop runs over the rewards, so another
    // reward needs another entry here.
    const float xs[] = {-260, 0, 260};
    for (std::size_t i = 0; i < rewards->Rewards().size(); ++i)
        rewards->Rewards()[i]->Transform().SetAnchoredPosition({xs[i], 0});
    engine->StepFrames(3);
    ASSERT_NE(rewards->Rewards()[0]->icon->GetSprite(), nullptr) << "the rows show their icons";

    int landed = 0;
    rewards->Rewards()[0]->GetReward()->Execute(false);
    // The callback runs once for each icon that arrives and holds landed by reference, so landed
    // must outlive the flight. The steps below finish it within this test.
    rewards->Rewards()[0]->GetReward()->Move(rewards->Rewards()[0]->Transform().Position(),
                                             [&landed](game::Reward&) { ++landed; });
    // Chosen to fall between the first and the last arrival. If the flight's timing changes, one
    // of the two greater-than-zero checks below fails and this number needs adjusting.
    engine->StepSeconds(1.2);
    int flying = 0;
    // Searching under the canvas finds the icons still in flight. One that had landed and was
    // still found would be counted twice and push the sum past five.
    for (auto* icon : canvas->GetComponentsInChildren<game::RewardCollectable>()) {
        flying += 1;
        EXPECT_NE(icon->Icon()->GetSprite(), nullptr) << "each flies with the coin picture";
    }
    EXPECT_EQ(flying + landed, 5);
    EXPECT_GT(flying, 0) << "caught mid-flight";
    EXPECT_GT(landed, 0) << "the counter has begun to count up";

    ASSERT_TRUE(test_support::Shot("icons_flying_to_coins").Ok());

    engine->StepSeconds(1);
    EXPECT_EQ(landed, 5);
    // 120 at the start plus the 30 of the coin reward. The hint and life rewards are shown but not
    // executed, so they add nothing.
    EXPECT_EQ(coins->Amount(), 150);
}

}  // namespace
}  // namespace game_test
