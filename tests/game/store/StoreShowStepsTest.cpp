/*
 * Checks what the store does to its surroundings when it is shown and hidden: the ad banner makes
 * way in the "Main" scene, and the coin counter is lifted above the dimmer. The helpers set up the
 * scene, the ads or the counter before the popup is built, and the tests then open and close it
 * and compare the state before, during and after. Waits of a second follow each closing, because
 * the restoring is not checked in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/ads/AdMediation.h"
#include "framework/core/CoroutineManager.h"
#include "game/collectors/CoinCollector.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/UIButton.h"
#include "tests/game/store/StoreFixture.h"

namespace game_test {
namespace {

using game::StorePopup;

constexpr const char* BannerUnit = "banner000000001";

// An empty component, there only because the coroutine manager needs one to run its coroutines on.
class Runner : public engine::Component {};

// The store popup over a scene of a given name, with the ad manager showing its banner and the
// App's coin counter.
class StoreShowStepsTest : public StoreFixture {
public:
    // The fixture's objects carried into a new, empty scene of that name.
    void EnterScene(const std::string& name) {
        engine->Scenes().Register(name, [](engine::Scene&) {});
        // The roots are copied first, because moving an object out of the scene changes the
        // scene's own list. Without the move, loading the new scene would destroy the fixture's
        // objects.
        const std::vector<engine::GameObject*> roots = engine->ActiveScene().Roots();
        for (engine::GameObject* root : roots) engine::DontDestroyOnLoad(root);
        engine->Scenes().LoadScene(name);
    }
    void StartAds() {
        game::DeploymentSettings deployment;
        deployment.adSdkKey = "sdk-key";
        deployment.bannerUnit = BannerUnit;
        // The key and the banner unit have to be in the settings before the manager is
        // initialised, and time has to pass before the banner is asked for.
        engine->GetSystem<game::ServiceSettings>().Set(deployment);
        ads = engine::GameObject::Create("ApplovinManager")->AddComponent<game::ApplovinManager>();
        engine->StepFrames(1);
        ads->Initialize();
        Seconds(0.5);
        ads->ShowBanner();
        engine->StepFrames(1);
    }
    // With the shared runner that takes the counter's own canvas away after the hide.
    void AddCoinCounter() {
        framework::CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
        // The scope stays open until the method ends, so the counter object and its collector are
        // created within the same build.
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* counter = engine::GameObject::Create("Coins", canvas);
        app->coinCollector = counter->AddComponent<game::CoinCollector>();
    }
    // Asks the ad mediation itself, so the answer is what is really on display and not what the
    // game last requested.
    bool BannerShown() { return engine->GetSystem<engine::sdk::AdMediation>().IsBannerShown(BannerUnit); }

    game::ApplovinManager* ads = nullptr;
};

// The same steps run in both scenes and only the expectation while open differs. The scene is
// entered first, so that the ads and the popup start under its name.
TEST_F(StoreShowStepsTest, TheBannerHidesWhileTheStoreIsOpenInTheLevelSceneOnly) {
    struct Row {
        const char* scene;
        bool shownWhileOpen;
    };
    const Row rows[] = {{"Main", false}, {"Menu", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        Restart();
        EnterScene(row.scene);
        StartAds();
        ASSERT_TRUE(BannerShown()) << "the banner is up before the store opens";
        Build(20);
        Open();
        EXPECT_EQ(BannerShown(), row.shownWhileOpen);
        popup->Hide(true);
        Seconds(1);
        EXPECT_TRUE(BannerShown()) << "back once the store is closed";
    }
}

TEST_F(StoreShowStepsTest, ItsXClosesTheStoreAndBringsTheLevelSceneBannerBack) {
    const char* scenes[] = {"Main", "Menu"};
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        Restart();
        EnterScene(scene);
        StartAds();
        Build(20);
        ASSERT_NE(popup->closeButton.Get(), nullptr);
        int closeClicks = 0;
        // Subscribed once, before the first opening, so the count must equal the number of
        // openings: 1, then 2. A click reported twice or lost on reopening would break that.
        popup->CloseButtonClick().Subscribe([&closeClicks](game::IPopup&) { ++closeClicks; }, *popup);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            Open();
            ASSERT_TRUE(popup->Visible());
            engine::input::PointerEventData click;
            // The click goes to the button's own handler, so this follows the path of a real press
            // and does not call Hide directly.
            popup->closeButton->OnPointerClick(click);
            Seconds(1);
            EXPECT_FALSE(popup->Visible());
            EXPECT_EQ(closeClicks, opening) << "listeners still hear the X";
            EXPECT_TRUE(BannerShown());
        }
    }
}

// Opened twice because the counter loses its own canvas after each hide, so the second showing has
// to set up the sorting from nothing again.
TEST_F(StoreShowStepsTest, TheCoinCounterIsDrawnAboveTheDimmerOnlyWhileTheStoreIsShown) {
    AddCoinCounter();
    Build(20);
    game::Collector* coins = app->coinCollector.Get();
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->OverrideSorting());
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Open();
        EXPECT_TRUE(coins->OverrideSorting());
        EXPECT_EQ(coins->SortingOrder(), StorePopup::CoinCounterSortingOrder);
        popup->Hide(true);
        Seconds(1);
        EXPECT_FALSE(coins->OverrideSorting());
        EXPECT_EQ(coins->SortingOrder(), 0) << "its own canvas is gone a frame after the hide";
    }
}

}  // namespace
}  // namespace game_test
