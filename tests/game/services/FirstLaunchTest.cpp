/*
 * Runs the game's start-up once and then judges it by what the services left behind: the calls
 * kept by the SdkRecorder, the log lines, the active scene and the surviving ads manager.
 * RunStartup has to come first, because the helpers only read records already made.
 */
#include <gtest/gtest.h>

#include "engine/sdk/common/SdkRecorder.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/startup/GameFixture.h"

namespace {

// The whole start-up with the services in the loading scene, on the built-in defaults.
class FirstLaunchTest : public game_test::GameFixture {
protected:
    std::vector<std::string> Events(const std::string& service, const std::string& call) {
        std::vector<std::string> names;
        // Names are gathered in the order the recorder gives its calls, which is what lets a test
        // compare the sequence of events and not just their presence.
        for (const auto& record : engine->GetSystem<engine::sdk::SdkRecorder>().Calls(service, call))
            names.push_back(record["request"]["name"]);
        return names;
    }
    std::size_t Count(const std::string& service, const std::string& call) {
        return engine->GetSystem<engine::sdk::SdkRecorder>().Calls(service, call).size();
    }
};

TEST_F(FirstLaunchTest, TheServicesStartAndTheGameStartIsReportedBeforeTheFirstScene) {
    ASSERT_TRUE(RunStartup()) << AllLogs();
    EXPECT_EQ(ActiveScene(), "Main");
    // The game start is reported before the level scene starts its level.
    EXPECT_EQ(Events("product_analytics", "ReportEvent"), (std::vector<std::string>{"game_started", "level_started"}));
    EXPECT_EQ(Events("analytics", "LogEvent"), (std::vector<std::string>{"game_started", "level_started"}));
    // An exact count of one also catches a service that is started twice, which a check for
    // presence would miss.
    EXPECT_EQ(Count("notifications", "RegisterChannel"), 1u);
    EXPECT_EQ(Count("notifications", "RequestPermission"), 1u);
    EXPECT_EQ(Count("ads", "Initialize"), 1u);
    EXPECT_EQ(Count("product_analytics", "Initialize"), 1u);
    EXPECT_EQ(Count("impression_analytics", "Initialize"), 1u);
    ASSERT_NE(game::ApplovinManager::Instance(), nullptr) << "the services outlive the loading scene";
    EXPECT_TRUE(Logged("Attribution: off")) << "no token is deployed in a test";
    EXPECT_FALSE(Logged("start-up goes on")) << "no service step failed";
}

}  // namespace
