/*
 * Runs the complete start-up once for each row of a table, with remote data, fetches, server
 * answers or stored values that are good, broken or late. The rule behind the table is that
 * start-up reaches "Main" in each of these cases, logs what happened and leaves no defaulted
 * holder empty. Each row gets a new engine and its own data folder; it is arranged, run, put
 * through the common checks and then through its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/json/Json.h"
#include "engine/sdk/cloud/CloudFunctions.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "framework/json/DateTimeParser.h"
#include "game/clock/TimerController.h"
#include "game/config/CommonRules.h"
#include "game/config/RemoteConfig.h"
#include "game/events/PlayerData.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/startup/GameFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::Config;
using game::RemoteConfig;

// Lies inside the "Streak" event of the full remote directory, which starts on 1 March and runs
// for 7 days.
const DateTime Today(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc);

class StartupTableTest : public game_test::GameFixture {
public:
    // The callbacks run in the order arrange, afterBuild, check, and each may be null. `logged` is
    // searched for as a part of a line, so it need not be the whole message.
    struct Case {
        const char* name;
        // Before the loading scene is built.
        std::function<void(StartupTableTest&)> arrange;
        // The line that tells what happened.
        const char* logged;
        std::function<void(StartupTableTest&)> check;
        // Once the scene is built, before its first frame.
        std::function<void(StartupTableTest&)> afterBuild = nullptr;
    };

    // Needs a running engine: the files go below its current data folder, and the source is set on
    // its own system.
    void UseRemote(const std::map<std::string, std::string>& blobs) {
        engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(RemoteFolder(blobs).string());
    }

    // After start-up no holder that has a built-in default is empty.
    void ExpectEveryDefaultedHolder() {
        // `Stores` is left out on purpose, since it has no built-in default and stays empty when
        // nothing is configured.
        EXPECT_TRUE(RemoteConfig::GameConfig() && RemoteConfig::BoosterCountsPerPurchase() &&
                    RemoteConfig::BoosterPrices() && RemoteConfig::InitialData() &&
                    RemoteConfig::KeepPlaying() && RemoteConfig::Mistakes() && RemoteConfig::BundlesNew() &&
                    RemoteConfig::UI() && RemoteConfig::ChapterBundlesNew() &&
                    RemoteConfig::DailyChapterBundles() && RemoteConfig::ChapterRules() &&
                    RemoteConfig::Products() && RemoteConfig::Shop() && RemoteConfig::Groups() &&
                    RemoteConfig::GroupIDs() && RemoteConfig::Rewards() && RemoteConfig::Experiments() &&
                    RemoteConfig::Levels() && RemoteConfig::Rules());
    }

    // The distance in seconds, in either direction, between the game's clock and the device's;
    // near zero means that no wrong server time was taken over.
    double ClockOffsetFromDevice() const {
        return std::abs((game::TimerController::Now() - engine::WallClock::UtcNow()).TotalSeconds());
    }

    // The initializer is handed this object's address, so it lives in the fixture and not in the
    // lambda that sets it up.
    game_test::FakeRemoteConfig throwing;
};

TEST_F(StartupTableTest, EveryStartReachesTheFirstSceneWithItsLogLineAndTheRightHolders) {
    const Case cases[] = {
        {"nothing configured", nullptr, "The fetch failed (no remote configuration source is set)",
         [](StartupTableTest& t) {
             EXPECT_EQ(*RemoteConfig::GameConfig(), Config::GameConfig1());
             // Without remote data the levels come from the fixture's asset files, which hold
             // three.
             EXPECT_EQ(RemoteConfig::Levels()->Levels.size(), 3u);
             EXPECT_FALSE(RemoteConfig::Stores());
             EXPECT_LT(t.ClockOffsetFromDevice(), 0.1);
             EXPECT_EQ(t.Manager()->Products().size(), Config::Products1().size());
         }},
        {"a full remote directory",
         [](StartupTableTest& t) {
             // The blobs depend on each other: with "level_distance" 2 and "level_max" 4 the
             // levels are looked up as Levels_1_2 and Levels_3_4. The update is mandatory but its
             // version is older than the installed one, so it does not hold the start.
             t.UseRemote({
                 {"GameConfig", R"({"level_distance": 2, "level_max": 4, "goto_menu_level": 3})"},
                 {"LevelsMeta", R"({"d": 2, "l": "en"})"},
                 {"Levels_1_2", R"({"1": {"ws": ["ball"]}, "2": {"ws": ["sun"]}})"},
                 {"Levels_3_4", R"({"3": {"ws": ["fire"]}, "4": {"ws": ["water"]}})"},
                 {"Groups", R"({"moon": ["Light|Walk|Shine|Beam"]})"},
                 {"Products", R"({"pack_b": {"Type": 0}, "pack_a": {"Type": 1}})"},
                 {"Rules", R"({"Offers": {"StartLevel": 3}})"},
                 {"Stores", R"({"Offers": {"Default": {"o": 1}}, "Coins": []})"},
                 {"EventsSettings", R"({"Streak": {"Start": "2026-03-01T00:00:00Z", "ID": "s1"}})"},
                 {"Events", R"({"Streak": {"Period": {"Days": 7, "News": 1}, "StartLevel": 2}})"},
                 {"Settings", R"({"Update": {"Android": {"Version": "0.0.9", "Mandatory": true}}})"},
             });
             t.engine->GetSystem<engine::sdk::CloudFunctions>().SetEndpoint("local");
         },
         "INITIALIZE COMMON DATA AND START GAME SCENE",
         [](StartupTableTest& t) {
             // A single line with this prefix fails the row, so each blob has to be taken without
             // a complaint.
             EXPECT_EQ(t.CountLogged("RemoteConfig:"), 0) << t.AllLogs();
             EXPECT_EQ(RemoteConfig::GetGameConfig("goto_menu_level"), 3);
             EXPECT_EQ(RemoteConfig::Levels()->Levels.size(), 4u);
             EXPECT_EQ(RemoteConfig::Groups()->count("moon"), 1u);
             // pack_b is written first and stays first: the products keep the order of the text
             // and are not sorted by key.
             EXPECT_EQ(t.Manager()->Products().at(0).productID, "pack_b");
             EXPECT_EQ(t.Manager()->Products().at(1).productType, engine::sdk::ProductType::NonConsumable);
             EXPECT_EQ(game::CommonRules::GetStartLevel("Offers"), 3);
             EXPECT_EQ(RemoteConfig::Stores()->GetData("Offers")->JSON(), R"({"o":1})");
             EXPECT_TRUE(game::PlayerData::Events().Schedule().ContainsKey("Streak"));
             EXPECT_LT(t.ClockOffsetFromDevice(), 0.5);  // the server's clock, here the same machine's
         }},
        {"malformed GameConfig",
         [](StartupTableTest& t) {
             // The closing brace is missing. The blob is dropped as a whole, so the built-in
             // values stay and the 1 is not picked up.
             t.UseRemote({{"GameConfig", "{\"goto_menu_level\": 1"}});
         },
         "\"GameConfig\" is not valid",
         [](StartupTableTest&) { EXPECT_EQ(*RemoteConfig::GameConfig(), Config::GameConfig1()); }},
        {"Stores without Offers",
         [](StartupTableTest& t) {
             // The part that can be read is kept: "Coins" is there although "Offers" is not.
             // Levels_1_500 is the first block at the default distance.
             t.UseRemote({{"Stores", R"({"Coins": [1]})"},
                          {"LevelsMeta", "{}"},
                          {"Levels_1_500", R"({"1": {"ws": ["ball"]}})"}});
         },
         "\"Stores\" has no \"Offers\" object",
         [](StartupTableTest&) {
             EXPECT_TRUE(RemoteConfig::Stores()->ContainsKey("Coins"));
             EXPECT_EQ(RemoteConfig::Levels()->Levels.size(), 1u);  // the later steps still ran
         }},
        {"Settings without Mandatory",
         [](StartupTableTest& t) {
             // 9.0.0 would be a newer version, but without the flag the entry is not acted on, so
             // start-up goes through. The common checks are enough here.
             t.UseRemote({{"Settings", R"({"Update": {"Android": {"Version": "9.0.0"}}})"}});
         },
         "needs a \"Version\" text and a \"Mandatory\" flag", nullptr},
        {"level_distance 0",
         [](StartupTableTest& t) {
             // A distance of 0 cannot divide levels into blocks. The default of 500 is used
             // instead, which makes 501 to 1000 the second block and brings in level 600.
             t.UseRemote({{"GameConfig", R"({"level_distance": 0})"},
                          {"LevelsMeta", "{}"},
                          {"Levels_501_1000", R"({"600": {"ws": ["ball"]}})"}});
         },
         "\"level_distance\" 0 is not positive",
         [](StartupTableTest&) { EXPECT_EQ(RemoteConfig::Levels()->Levels.count("600"), 1u); }},
        {"an unreadable last_login",
         [](StartupTableTest& t) {
             t.store->Device().SetString("last_login", "the day before yesterday");
             // The player needs a life, as one without lives would be sent to "Menu" and each row
             // expects "Main".
             t.store->Device().SetString("user", R"({"coin": 77, "life": 2})");
         },
         "\"last_login\" cannot be read",
         [](StartupTableTest& t) {
             const DateTime stored =
                 framework::DateTimeParser::From(t.store->Device().GetString("last_login"));
             // The unreadable stamp is replaced as on a first launch, by the time one day back,
             // and the player record keeps its 77 coins.
             EXPECT_NEAR((game::TimerController::Now() - stored).TotalHours(), 24, 0.01);
             EXPECT_EQ(engine::Json::Parse(t.store->Device().GetString("user"))["coin"], 77);
         }},
        {"a throwing fetch", nullptr, "FetchAsync failed: the backend refused the fetch",
         [](StartupTableTest&) { EXPECT_EQ(*RemoteConfig::BoosterPrices(), Config::BoosterPrices1()); },
         [](StartupTableTest& t) {
             t.throwing.throwOnFetch = true;
             // Has to wait for afterBuild: the initializer exists only once the scene is built,
             // and the services must be swapped before its first frame.
             t.engine->FindObjectOfType<game::FirebaseInitializer>()->SetServices(&t.throwing, nullptr);
         }},
        {"createCustomToken silent for 10 s",
         [](StartupTableTest& t) {
             engine::sdk::FunctionResult late;
             late.ok = true;
             late.data = {{"time", 0}, {"token", ""}};
             // The answer is due after 11 seconds, one second past the limit. Its time of 0 would
             // put the clock in 1970 if it were used.
             t.engine->GetSystem<engine::sdk::CloudFunctions>().ScriptAnswer("createCustomToken", late, 11);
         },
         "createCustomToken did not answer within 10 s",
         [](StartupTableTest& t) {
             // Shows that start-up really waited out the limit and did not give up earlier.
             EXPECT_GE(t.engine->GetFrameTime().unscaledTime, 10.0);
             EXPECT_LT(t.ClockOffsetFromDevice(), 0.1);  // not 1970
         }},
    };

    int index = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Ends the engine from SetUp or from the previous row, which also resets the device clock;
        // that is why the date is set again below.
        StopEngine();
        // A folder of its own (case0, case1 and so on) keeps stored values from reaching the next
        // row, and starting the engine clears the log, so the searches below see this row only.
        StartEngine(folder / ("case" + std::to_string(index++)));
        engine::WallClock::Set(Today);
        if (row.arrange) row.arrange(*this);
        const bool reached = RunStartup(20, [&] {
            if (row.afterBuild) row.afterBuild(*this);
        });
        // Stops the whole table, because the checks below assume a finished start-up; the log in
        // the message tells how far it got.
        ASSERT_TRUE(reached) << AllLogs();
        EXPECT_EQ(ActiveScene(), "Main");
        EXPECT_TRUE(Logged(row.logged)) << AllLogs();
        ExpectEveryDefaultedHolder();
        if (row.check) row.check(*this);
    }
}

}  // namespace
