#include <gtest/gtest.h>

#include "engine/device/UrlOpener.h"
#include "engine/input/EventSystem.h"
#include "engine/json/Json.h"
#include "engine/render/Screen.h"
#include "engine/sdk/cloud/CloudApp.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "game/scenes/LoadingScene.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/startup/GameFixture.h"
#include "game/startup/Loading.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::device::NetworkReachability;

class StartupFlowTest : public game_test::GameFixture {
public:
    engine::ui::Text& Caption() { return *Manager()->loadingText; }
    bool ActionShown() { return Manager()->actionButton->GetGameObject().ActiveInHierarchy(); }
    void PressAction() { Manager()->actionButton->onClick.Raise(); }
    void Offline(bool offline) {
        engine->GetSystem<engine::device::Reachability>().Force(offline ? NetworkReachability::None
                                                                        : NetworkReachability::Local);
    }
    const engine::GameObject* HitAtCentre() {
        return engine::input::EventSystem::Current().ObjectAt(
            {engine::render::Screen::Width() / 2.0f, engine::render::Screen::Height() / 2.0f});
    }
};

TEST_F(StartupFlowTest, TheLoadingScreenTakesTapsUntilItHasFadedOut) {
    game::RegisterScenes(engine->Scenes());
    engine->Scenes().LoadScene("Loading");
    engine->StepFrames(2);
    const engine::GameObject* hit = HitAtCentre();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetScene(), &engine->PersistentScene());
    ASSERT_TRUE(StepUntilFaded(10));
    EXPECT_EQ(ActiveScene(), "Main");
    hit = HitAtCentre();
    EXPECT_TRUE(!hit || hit->GetScene() != &engine->PersistentScene());
    EXPECT_FLOAT_EQ(Manager()->slider->Value(), 1.0f);
}

TEST_F(StartupFlowTest, AnOfflineStartWaitsWithAMessageAndGoesOnOnceOnline) {
    Offline(true);
    EXPECT_FALSE(RunStartup(6));
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(Caption().GetText(), "No internet connection. Retrying...");
    EXPECT_EQ(CountLogged("ConnectionChecker: offline, retrying"), 1);
    EXPECT_FALSE(game::FirebaseInitializer::IsInitializing());
    Offline(false);
    EXPECT_TRUE(StepUntilFaded(10));
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartupFlowTest, AnUnavailableBackendShowsARetryThatStartsAgain) {
    engine::sdk::SdkSettings settings;
    settings.dependencies = "the services are missing";
    engine->GetSystem<engine::sdk::CloudApp>().Configure(settings);
    EXPECT_FALSE(RunStartup(3));
    EXPECT_TRUE(Logged("the cloud backend is not available (the services are missing)"));
    EXPECT_TRUE(ActionShown());
    EXPECT_EQ(Manager()->actionLabel->GetText(), "Retry");
    EXPECT_FALSE(game::FirebaseInitializer::IsInitializing());

    engine->GetSystem<engine::sdk::CloudApp>().Configure(engine::sdk::SdkSettings{});
    PressAction();
    EXPECT_FALSE(ActionShown());
    EXPECT_TRUE(StepUntilFaded(10));
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartupFlowTest, ASceneThatCannotLoadShowsTheErrorWithARetry) {
    engine->Scenes().Register("Loading", game::BuildLoadingScene);
    engine->Scenes().Register("Menu", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Loading");
    EXPECT_FALSE(StepUntilFaded(3));
    EXPECT_TRUE(Logged("the scene \"Main\" cannot be loaded"));
    EXPECT_EQ(Caption().GetText(), "The game couldn't open.");
    EXPECT_TRUE(ActionShown());

    engine->Scenes().Register("Main", [](engine::Scene&) {});
    PressAction();
    EXPECT_TRUE(StepUntilFaded(5));
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartupFlowTest, AMandatoryUpdateHoldsAndItsButtonOpensTheStore) {
    engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(
        RemoteFolder({{"Settings", R"({"Update": {"Android": {"Version": "99.0", "Mandatory": true}},
                                        "StoreURLs": {"Android": "https://store.example/quadrelle"}})"}})
            .string());
    EXPECT_FALSE(RunStartup(5));
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(Caption().GetText(), "A new version is required. Please update the game.");
    EXPECT_EQ(Manager()->actionLabel->GetText(), "Update");
    PressAction();
    EXPECT_EQ(engine->GetSystem<engine::device::UrlOpener>().Opened(),
              std::vector<std::string>{"https://store.example/quadrelle"});
    EXPECT_FALSE(StepUntilFaded(2));
}

TEST_F(StartupFlowTest, ASkippableUpdateGoesOn) {
    engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(
        RemoteFolder({{"Settings", R"({"Update": {"Android": {"Version": "99.0", "Mandatory": false}}})"}})
            .string());
    EXPECT_TRUE(RunStartup(5));
    EXPECT_TRUE(Logged("a newer version is available"));
}

TEST_F(StartupFlowTest, AnUnreadablePlayerRecordIsKeptAsideAndANewPlayerStarts) {
    engine::WallClock::Set(DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    store->Device().SetString("user", R"({"coin": 900, "life": )");
    EXPECT_TRUE(RunStartup(5));
    EXPECT_TRUE(Logged("kept under \"user_unreadable_20260305T100000Z\""));
    EXPECT_EQ(store->Device().GetString("user_unreadable_20260305T100000Z"), R"({"coin": 900, "life": )");
    EXPECT_EQ(engine::Json::Parse(store->Device().GetString("user"))["coin"], 5);
    EXPECT_EQ(ActiveScene(), "Main") << "a new player starts in the level";
}

TEST_F(StartupFlowTest, TheWaitingOverlayShowsAndHidesItsGroup) {
    game::Loading::Show();  // no overlay yet: nothing happens
    game::RegisterScenes(engine->Scenes());
    engine->Scenes().LoadScene("Loading");
    EXPECT_FALSE(game::Loading::IsShown());
    game::Loading::Show();
    EXPECT_TRUE(game::Loading::IsShown());
    game::Loading::Hide();
    EXPECT_FALSE(game::Loading::IsShown());
}

}  // namespace
