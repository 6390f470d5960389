#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/attribution/Attribution.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "game/services/ServiceObjects.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/resources/ResourcesManager.h"

namespace game::testing {
namespace {

class ServiceObjectsTest : public ServicesFixture {
protected:
    // The settings must hold the token before the services start. Only level 50 gets an event
    // token, so level 40 can serve as the event without one.
    void UseAppToken(const std::string& token) {
        DeploymentSettings deployment;
        deployment.attributionAppToken = token;
        deployment.attributionEvents["level_50_completed"] = "lvl050";
        Settings().Set(deployment);
    }
    // Builds the objects, starts them and the ad SDK, and lets the SDK answer.
    void Launch() {
        ServiceObjects::Build();
        engine->StepFrames(1);
        ApplovinManager::Instance()->Initialize();
        // Half a second outlasts the ad latency of 0.1 that the fixture sets, so the answer has
        // come when this returns.
        StepSeconds(0.5);
    }
    // No start and several starts both give "none", so a test that expects an environment also
    // proves that attribution started exactly once.
    std::string Environment() {
        const auto starts = Calls("attribution", "Start");
        return starts.size() == 1 ? starts[0]["request"]["environment"].get<std::string>() : "none";
    }
};

TEST_F(ServiceObjectsTest, TheObjectsStartTheirServicesAndSurviveASceneLoad) {
    engine->Scenes().Register("Menu", [](engine::Scene&) {});
    UseAppToken("apptoken0001");
    // Launch is not used here, because the state between building the objects and starting the ad
    // SDK is checked too.
    ServiceObjects::Build();
    engine->StepFrames(1);
    EXPECT_EQ(Calls("product_analytics", "Initialize").size(), 1u);
    EXPECT_EQ(Calls("product_analytics", "StartPush").size(), 1u);
    EXPECT_EQ(Calls("impression_analytics", "Initialize").size(), 1u);
    EXPECT_TRUE(Calls("attribution", "Start").empty()) << "attribution waits for the ad SDK";

    ApplovinManager::Instance()->Initialize();
    StepSeconds(0.5);
    EXPECT_EQ(Environment(), "production");

    engine->Scenes().LoadScene("Menu");
    engine->StepFrames(1);
    for (bool alive : {AnalyticsManager::Instance() != nullptr, ApplovinManager::Instance() != nullptr,
                       NotificationManager::Instance() != nullptr, ResourcesManager::Instance() != nullptr})
        EXPECT_TRUE(alive);
}

TEST_F(ServiceObjectsTest, TestersWithDeveloperOptionsGetTheSandboxAndTheTools) {
    sdk.developerOptions = true;
    // The changed setting reaches the engine's systems through this call, and it has to come
    // before Launch, during which attribution is started with its environment.
    Reconfigure();
    engine->GetSystem<engine::sdk::DeveloperOptions>().SetEntryTrigger(true);
    UseAppToken("apptoken0001");
    Launch();
    EXPECT_EQ(Environment(), "sandbox");
    EXPECT_NE(engine->GetSystem<engine::sdk::DeveloperOptions>().Find("GotoLevel"), nullptr);
}

TEST_F(ServiceObjectsTest, WithoutTheBuildOrSettingThereAreNoTools) {
    UseAppToken("apptoken0001");
    engine->GetSystem<engine::sdk::DeveloperOptions>().SetEntryTrigger(true);
    Launch();
    EXPECT_EQ(Environment(), "production") << "the trigger alone is not the developer options";
    EXPECT_TRUE(engine->GetSystem<engine::sdk::DeveloperOptions>().Options().empty());
}

TEST_F(ServiceObjectsTest, UnsetTokensAreSaidOnceAndNotTracked) {
    UseAppToken("");
    Launch();
    EXPECT_EQ(Environment(), "none");
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Attribution: off, \"attributionAppToken\" is not set"));

    UseAppToken("apptoken0001");
    // The empty token kept attribution from starting in Launch, so it is started by hand to let
    // events through.
    engine->GetSystem<engine::sdk::Attribution>().Start({"apptoken0001"});
    player.level = 40;
    // Two completions at level 40 must give one log line and no call; the one at level 50 gives
    // the single tracked call.
    AnalyticsManager::OnLevelCompleted(nullptr, false);
    AnalyticsManager::OnLevelCompleted(nullptr, false);
    player.level = 50;
    AnalyticsManager::OnLevelCompleted(nullptr, false);
    const auto tracked = Calls("attribution", "TrackEvent");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["request"]["event"], "lvl050");
    int said = 0;
    // Comparing the position with 0 counts lines that begin with the text, not those that merely
    // contain it.
    for (const auto& line : logs) said += line.message.find("Attribution event level_40_completed: off") == 0;
    EXPECT_EQ(said, 1);
}

TEST_F(ServiceObjectsTest, ASecondAdManagerRemovesItself) {
    Launch();
    ApplovinManager* first = ApplovinManager::Instance();
    engine::GameObject::Create("Stray")->AddComponent<ApplovinManager>();
    engine->StepFrames(2);
    EXPECT_EQ(ApplovinManager::Instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<ApplovinManager>().size(), 1u);
}

}  // namespace
}  // namespace game::testing
