/*
 * Drives RemoteConfig against a fake remote service and checks what the game ends up with when
 * blobs are good, missing, malformed or in conflict. A test fills remote.values, runs
 * GetRemoteData or a single Prepare step, then reads the holders, the event data and the log. The
 * holders are static, so tests that need a clean start or developer options call Fresh first. The
 * rule behind most cases is that a bad blob costs only its own data: a fallback serves in its
 * place and the later steps still run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEventsData.h"
#include "game/player/GameUtilities.h"
#include "game/player/User.h"
#include "game/rewards/CoinReward.h"
#include "game/startup/GameFixture.h"

namespace {

using game::Config;
using game::RemoteConfig;

// Owns the fake service and hands RemoteConfig a pointer to it. The fake is a member, so each test
// starts with empty values and its own record of the keys asked for.
class RemoteConfigTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Registers the built-in texts as the service's defaults, so a key that is absent from
        // remote.values can still be answered with its default.
        for (const auto& [key, text] : Config::DefaultTexts()) remote.defaults[key] = text;
        RemoteConfig::SetService(&remote);
        // The tester lists and gift keys below name device-1 to mean this device.
        game::GameUtilities::SetDeviceID("device-1");
    }

    // Every holder back to unset, the stored data kept.
    void Fresh(bool developerOptions) {
        // The reset has to come first, since it would also clear the store, cache and service that
        // the next lines put in place.
        framework::StaticState::ResetAll();
        game::DeviceStore::Install(store);
        game::LoadingManager::InitCacheSystem();
        RemoteConfig::SetService(&remote);
        engine::sdk::SdkSettings settings;
        settings.developerOptions = developerOptions;
        Panel().Configure(settings);
        // Starts with the trigger off, so a test can tell whether GetRemoteData switched it on.
        Panel().SetEntryTrigger(false);
    }
    engine::sdk::DeveloperOptions& Panel() { return engine->GetSystem<engine::sdk::DeveloperOptions>(); }

    void StartClock(engine::DateTime utc) { game::TimerController::Instance()->Initialize(utc); }

    // Picks the level pages out of the keys asked for and keeps their order. The underscore in the
    // prefix leaves out Levels and LevelsMeta, and the second condition drops the _dev variants.
    std::vector<std::string> PagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& key : remote.asked) {
            if (key.rfind("Levels_", 0) == 0 && key.find("_dev") == std::string::npos) pages.push_back(key);
        }
        return pages;
    }

    game_test::FakeRemoteConfig remote;
};

TEST_F(RemoteConfigTest, GetValueReadsDevKeysOnlyForTestersWithDeveloperOptionsOn) {
    // The first two rows each lack one of the two conditions, and the last shows that an empty
    // _dev value counts as absent and gives way to the plain key.
    const struct {
        const char* name;
        bool developerOptions;
        bool listed;
        const char* devShop;
        const char* expected;
    } rows[] = {
        {"developer options off", false, true, "dev-shop", "shop"},
        {"not on the tester list", true, false, "dev-shop", "shop"},
        {"tester", true, true, "dev-shop", "dev-shop"},
        {"tester with an empty _dev", true, true, "", "shop"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a fresh start, the tester state from one row would carry over to the next.
        Fresh(row.developerOptions);
        remote.values = {{"Shop", "shop"}, {"Shop_dev", row.devShop}};
        remote.values["Testers"] = row.listed ? R"(["device-1"])" : R"(["someone-else"])";
        // This reads the Testers list, so it has to run before GetValue can know whether _dev keys
        // apply.
        RemoteConfig::GetRemoteData();
        EXPECT_EQ(RemoteConfig::GetValue("Shop"), row.expected);
        EXPECT_EQ(game::User::IsTester(), row.developerOptions && row.listed);
    }
}

TEST_F(RemoteConfigTest, TheTesterListHasNoDevVariant) {
    Fresh(true);
    // The plain list is empty and only the _dev list names this device. Using the _dev list would
    // let it decide who is a tester, which is the very thing that decides whether _dev keys are
    // read.
    remote.values = {{"Testers", "[]"}, {"Testers_dev", R"(["device-1"])"}, {"Shop_dev", "dev-shop"}};
    RemoteConfig::GetRemoteData();
    EXPECT_FALSE(game::User::IsTester());
    EXPECT_FALSE(Panel().EntryTrigger());
}

TEST_F(RemoteConfigTest, GetGameConfigTakesRemoteThenBuiltInThenThrows) {
    // The remote table holds a single key. It supplies the 9, while daily_unlock_level is not in
    // it and comes from the built-in table as 15.
    RemoteConfig::SetGameConfig(std::make_shared<Config::IntMap>(Config::IntMap{{"goto_menu_level", 9}}));
    EXPECT_EQ(RemoteConfig::GetGameConfig("goto_menu_level"), 9);
    EXPECT_EQ(RemoteConfig::GetGameConfig("daily_unlock_level"), 15);
    // Caught by hand to compare the message, which must name the missing key.
    try {
        RemoteConfig::GetGameConfig("no_such_key");
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "GameConfig key 'no_such_key' not found.");
    }
    try {
        RemoteConfig::GetInitial("gems");
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "InitialData key 'gems' not found.");
    }
    EXPECT_EQ(RemoteConfig::GetInitial("coin"), 5);
}

TEST_F(RemoteConfigTest, EveryMalformedBlobIsLoggedAndServesItsBuiltInDefault) {
    // Four blobs are bad in different ways: one is cut off, one has text for a number, and two
    // have the wrong shape. UI is good and shows that its neighbours' errors do not reach it.
    remote.values = {{"GameConfig", "{\"goto_menu_level\": "},
                     {"BoosterPrices", R"({"hint": "cheap"})"},
                     {"Shop", R"({"Coins": {"id": 3}})"},
                     {"Products", "[1, 2]"},
                     {"UI", R"({"wordWSpacing": 20})"}};
    RemoteConfig::GetRemoteData();
    for (const char* key : {"GameConfig", "BoosterPrices", "Shop", "Products"})
        EXPECT_TRUE(Logged(std::string("\"") + key + "\" is not valid")) << key;
    // Compares contents: the whole table must be the built-in one, with nothing kept from the part
    // that could be read.
    EXPECT_EQ(*RemoteConfig::GameConfig(), Config::GameConfig1());
    EXPECT_EQ(*RemoteConfig::BoosterPrices(), Config::BoosterPrices1());
    EXPECT_EQ(RemoteConfig::Products()->size(), Config::Products1().size());
    EXPECT_EQ(RemoteConfig::UI()->at("wordWSpacing"), 20);  // a good blob is untouched by its neighbours
    EXPECT_TRUE(RemoteConfig::Shop()->Coins.has_value());
}

TEST_F(RemoteConfigTest, PageKeysFollowTheLevelDistance) {
    // A page runs from one past a multiple of the distance to the next multiple. With 1000 and a
    // level_max of 2500 the third page is Levels_2001_3000, since pages keep their full width even
    // past the maximum. A distance of 0 gives the same pages as 500.
    const struct {
        const char* gameConfig;
        std::vector<std::string> pages;
    } rows[] = {
        {R"({"level_distance": 500})",
         {"Levels_1_500", "Levels_501_1000", "Levels_1001_1500", "Levels_1501_2000", "Levels_2001_2500"}},
        {R"({"level_distance": 1000, "level_max": 2500})",
         {"Levels_1_1000", "Levels_1001_2000", "Levels_2001_3000"}},
        {R"({"level_distance": 0})",
         {"Levels_1_500", "Levels_501_1000", "Levels_1001_1500", "Levels_1501_2000", "Levels_2001_2500"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gameConfig);
        Fresh(false);
        // Drops the keys asked for by the row before, so that PagesAsked reports this row alone.
        remote.asked.clear();
        // Both possible first pages are supplied with different words, so the words that arrive
        // show which page was read.
        remote.values = {{"GameConfig", row.gameConfig},
                         {"LevelsMeta", R"({"d": 2})"},
                         {"Levels_1_500", R"({"1": {"ws": ["ball"]}})"},
                         {"Levels_1_1000", R"({"1": {"ws": ["sun"]}, "2": {"ws": ["fire"]}})"}};
        RemoteConfig::GetRemoteData();
        EXPECT_EQ(PagesAsked(), row.pages);
        EXPECT_EQ(RemoteConfig::Levels()->Meta.Difficulty, game::Difficulty::MEDIUM);
    }
    EXPECT_TRUE(Logged("\"level_distance\" 0 is not positive"));
    // Checks the last row, where 0 was replaced by 500: ball comes from Levels_1_500, while
    // Levels_1_1000 would have given sun.
    EXPECT_EQ(RemoteConfig::Levels()->Levels.at("1").WordIDs, std::vector<std::string>{"ball"});
}

TEST_F(RemoteConfigTest, ALevelInTwoPagesFallsBackToTheWholeCatalogue) {
    // Level 7 is in two pages with different words, so neither can be preferred. The pages are
    // given up and the Levels blob serves in their place.
    remote.values = {{"LevelsMeta", R"({"d": 1})"},
                     {"Levels_1_500", R"({"7": {"ws": ["ball"]}})"},
                     {"Levels_501_1000", R"({"7": {"ws": ["sun"]}})"},
                     {"Levels", R"({"Levels": {"1": {"ws": ["water"]}}})"}};
    RemoteConfig::GetRemoteData();
    EXPECT_TRUE(Logged("level 7 is in two pages"));
    ASSERT_EQ(RemoteConfig::Levels()->Levels.size(), 1u);
    // That blob has no Meta of its own, so the difficulty reads as UNKNOWN.
    EXPECT_EQ(RemoteConfig::Levels()->Meta.Difficulty, game::Difficulty::UNKNOWN);  // never null
}

TEST_F(RemoteConfigTest, WithoutLevelsMetaOrAGoodLevelsBlobTheBuiltInCatalogueServes) {
    // The page itself is good, but without LevelsMeta the pages are not used. The Levels blob is
    // cut off as well, which leaves the built-in catalogue.
    remote.values = {{"Levels_1_500", R"({"1": {"ws": ["ball"]}})"}, {"Levels", "{\"Levels\": {"}};
    RemoteConfig::GetRemoteData();
    EXPECT_TRUE(Logged("there is no \"LevelsMeta\""));
    EXPECT_TRUE(Logged("\"Levels\" is not valid"));
    EXPECT_EQ(RemoteConfig::Levels()->Levels.size(), Config::Levels1().Levels.size());
    // Compares pointers, not contents: the built-in levels are served here as a separate object.
    EXPECT_NE(RemoteConfig::Levels(), Config::SharedLevels1()) << "read from a bad blob: a copy";
}

TEST_F(RemoteConfigTest, ANewPlayerSharesTheBuiltInCatalogueRatherThanACopy) {
    for (const char* levels : {"", "default"}) {
        SCOPED_TRACE(levels);
        remote.values.clear();
        // The empty string ends at once, so its row sends nothing. The other row sends the
        // built-in text itself, which must be recognised as the same catalogue.
        if (*levels) remote.values = {{"Levels", Config::DefaultText("Levels")}};
        RemoteConfig::GetRemoteData();
        // The same pointer, so the large level table exists only once in memory.
        EXPECT_EQ(RemoteConfig::Levels(), Config::SharedLevels1());
        EXPECT_EQ(RemoteConfig::Levels()->Levels.size(), Config::Levels1().Levels.size());
    }
}

TEST_F(RemoteConfigTest, TheGroupTablesAreSharedUntilTheRemoteSendsItsOwn) {
    // With shared set, the holders must point at the built-in tables themselves, and key is null
    // because there is nothing of the remote's to look for.
    const struct {
        const char* name;
        std::map<std::string, std::string> values;
        bool shared;
        const char* key;  // a key the holder must have
    } rows[] = {
        {"nothing remote", {}, true, nullptr},
        {"the defaults' own texts",
         {{"Groups", Config::DefaultText("Groups")}, {"GroupIDs", Config::DefaultText("GroupIDs")}}, true,
         nullptr},
        {"malformed", {{"Groups", "{\"moon\": ["}, {"GroupIDs", "[1]"}}, true, nullptr},
        {"the remote's own", {{"Groups", R"({"moon": ["A|B|C|D"]})"}, {"GroupIDs", R"({"moon": "Moon"})"}}, false,
         "moon"},
    };
    // With an empty built-in table, the content comparisons below would prove little.
    ASSERT_FALSE(Config::Groups1().empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // There is no reset between the rows, so each GetRemoteData must replace what the row
        // before it left behind.
        remote.values = row.values;
        RemoteConfig::GetRemoteData();
        ASSERT_TRUE(RemoteConfig::Groups() && RemoteConfig::GroupIDs());
        // Pointer comparison. Malformed group blobs also lead back to the shared table, whereas a
        // bad Levels blob leads to a copy.
        EXPECT_EQ(RemoteConfig::Groups() == Config::SharedGroups1(), row.shared);
        EXPECT_EQ(RemoteConfig::GroupIDs() == Config::SharedGroupIDs1(), row.shared);
        if (row.key) {
            // A size of 1 shows that the remote table replaces the built-in one and is not merged
            // into it.
            EXPECT_EQ(RemoteConfig::Groups()->size(), 1u);
            EXPECT_EQ(RemoteConfig::GroupIDs()->at(row.key), "Moon");
        } else {
            EXPECT_EQ(*RemoteConfig::Groups(), Config::Groups1());
            EXPECT_EQ(*RemoteConfig::GroupIDs(), Config::GroupIDs1());
        }
    }
    EXPECT_FALSE(Config::Groups1().count("moon")) << "the remote's table never reaches the built-in one";
}

TEST_F(RemoteConfigTest, TodaysOffersBeatTheDefaultOnes) {
    // Half an hour before midnight UTC. A date taken in a zone one hour ahead would already be
    // 2026-03-06 and would miss today's entry.
    StartClock(engine::DateTime(2026, 3, 5, 23, 30, 0, engine::DateTimeKind::Utc));
    // Today's entry wins over Default, Default serves when today has none, and an entry for
    // another day is not used even when it is the only one.
    const struct {
        const char* name;
        const char* stores;
        std::optional<std::string> offers;
    } rows[] = {
        {"today's entry", R"({"Offers": {"2026-03-05": {"a": 1}, "Default": {"b": 2}}, "Coins": [1]})",
         R"({"a":1})"},
        {"the default", R"({"Offers": {"2026-03-04": {"a": 1}, "Default": {"b": 2}}, "Coins": [1]})",
         R"({"b":2})"},
        {"neither", R"({"Offers": {"2026-03-04": {"a": 1}}, "Coins": [1]})", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        remote.values = {{"Stores", row.stores}};
        RemoteConfig::PrepareStores();
        const auto stores = RemoteConfig::Stores();
        ASSERT_TRUE(stores);
        const auto offers = stores->GetData("Offers");
        // Offers is replaced by the chosen entry, so its JSON is that entry alone without the date
        // around it. No match leaves no Offers at all.
        EXPECT_EQ(offers ? std::optional<std::string>(offers->JSON()) : std::nullopt, row.offers);
        EXPECT_TRUE(stores->ContainsKey("Coins"));
    }
}

TEST_F(RemoteConfigTest, StoresWithoutOffersKeepTheRestAndEventsAndLevelsStillRun) {
    // Only Stores is incomplete. The events and the level page are valid and show that the later
    // steps of GetRemoteData still run.
    remote.values = {{"Stores", R"({"Coins": [1]})"},
                     {"EventsSettings", R"({"E": {"Start": "2026-03-01T00:00:00Z", "ID": "e"}})"},
                     {"Events", R"({"E": {"Period": {"Days": 7, "News": 1}, "StartLevel": 2}})"},
                     {"LevelsMeta", "{}"},
                     {"Levels_1_500", R"({"1": {"ws": ["ball"]}})"}};
    RemoteConfig::GetRemoteData();
    EXPECT_TRUE(Logged("\"Stores\" has no \"Offers\" object"));
    EXPECT_TRUE(RemoteConfig::Stores()->ContainsKey("Coins"));
    EXPECT_TRUE(game::PlayerData::Events().Schedule().ContainsKey("E"));
    EXPECT_EQ(RemoteConfig::Levels()->Levels.size(), 1u);
}

TEST_F(RemoteConfigTest, EventScheduleHasTheShortIdAndItsThreeDates) {
    // Four names for four outcomes: Streak is complete, TestOnly is for testers, Broken has a
    // Period without News, and Orphan has settings but no event.
    remote.values = {{"EventsSettings", R"({"Streak": {"Start": "2026-03-01T09:00:00Z", "ID": "streak-7"},
                               "TestOnly": {"Start": "2026-03-01T00:00:00Z", "ID": "t", "IsTest": true},
                               "Broken": {"Start": "2026-03-01T00:00:00Z", "ID": "b"},
                               "Orphan": {"Start": "2026-03-01T00:00:00Z", "ID": "o"}})"},
                     {"Events", R"({"Streak": {"Period": {"Days": 7, "News": 2}, "StartLevel": 5,
                                   "PlayerData": {"Co": 0}, "EventData": {"steps": 3}},
                       "TestOnly": {"Period": {"Days": 1, "News": 0}, "StartLevel": 1},
                       "Broken": {"Period": {"Days": 1}, "StartLevel": 1}})"}};
    RemoteConfig::PrepareEvents();
    const auto& events = game::PlayerData::Events();
    ASSERT_TRUE(events.IsInitialized());
    const auto streak = events.Schedule().GetData("Streak");
    ASSERT_TRUE(streak);
    EXPECT_EQ(streak->GetInt("StartLevel"), 5);
    const auto period = streak->GetData("Period");
    // The settings' Start is when the news begins. Two News days after March 1 give the start on
    // March 3, and seven Days after that give the end on March 10, with the time of day kept at
    // 09:00.
    EXPECT_EQ(period->GetString("News"), "2026-03-01T09:00:00Z");
    EXPECT_EQ(period->GetString("Start"), "2026-03-03T09:00:00Z");
    EXPECT_EQ(period->GetString("End"), "2026-03-10T09:00:00Z");
    // The ID from the settings is added to the event's PlayerData under I, beside the Co value
    // already there.
    EXPECT_EQ(streak->GetData("PlayerData")->GetString("I"), "streak-7");
    EXPECT_EQ(events.Events().GetData("Streak")->GetData("PlayerData")->GetString("I"), "streak-7");
    EXPECT_EQ(events.EventData().GetData("Streak")->GetInt("steps"), 3);

    EXPECT_FALSE(events.Schedule().ContainsKey("TestOnly"));  // not a tester
    EXPECT_FALSE(events.Schedule().ContainsKey("Orphan"));
    EXPECT_FALSE(events.Schedule().ContainsKey("Broken"));
    // The faulty entry must be missing from the events as well as from the schedule, so the two
    // stay in step.
    EXPECT_FALSE(events.Events().ContainsKey("Broken"));
    EXPECT_TRUE(Logged("the event \"Broken\" is left out"));
}

// Each broken events blob or entry: one log line, no event from it, and start-up goes on.
TEST_F(RemoteConfigTest, BrokenEventBlobsAreLoggedOnceAndStartUpGoesOn) {
    // Both halves of a valid event, without outer braces, so that the rows can combine them with
    // broken parts.
    const std::string good = R"("Good": {"Start": "2026-03-01T00:00:00Z", "ID": "g"})";
    const std::string goodEvent = R"("Good": {"Period": {"Days": 7, "News": 0}, "StartLevel": 1})";
    struct Row {
        const char* what;
        std::string settings;
        std::string events;
        const char* log;
        // True only where a single entry is broken. When a whole blob cannot be used, the good
        // event has nothing to pair with and does not run either.
        bool goodRuns;
    };
    for (const Row& row : std::vector<Row>{
             {"settings malformed", R"({"Good": )", "{" + goodEvent + "}", "PrepareEvents failed", false},
             {"events malformed", "{" + good + "}", R"({"Good": {"Period": )", "PrepareEvents failed", false},
             {"settings a list", "[1, 2]", "{" + goodEvent + "}", "\"EventsSettings\" is not an object", false},
             {"events a number", "{" + good + "}", "7", "\"Events\" is not an object", false},
             {"an entry that is no object", "{\"Odd\": 3, " + good + "}",
              R"({"Odd": {"StartLevel": 1}, )" + goodEvent + "}", "the event \"Odd\" is left out", true},
         }) {
        SCOPED_TRACE(row.what);
        Fresh(false);
        // The count below must be exactly one, so messages from earlier rows have to go.
        logs.clear();
        remote.values = {{"EventsSettings", row.settings}, {"Events", row.events}};
        RemoteConfig::GetRemoteData();
        EXPECT_EQ(CountLogged(row.log), 1) << AllLogs();
        EXPECT_EQ(game::PlayerData::Events().Schedule().ContainsKey("Good"), row.goodRuns);
        EXPECT_FALSE(game::PlayerData::Events().Schedule().ContainsKey("Odd"));
        EXPECT_TRUE(RemoteConfig::Levels()) << "the steps after the events still ran";
    }
}

TEST_F(RemoteConfigTest, ANameInOnlyOneBlobGetsNoEventAndNoSavedState) {
    // An event needs both its settings and its definition. Here each blob has a name that the
    // other lacks, so nothing can be scheduled.
    remote.values = {
        {"EventsSettings", R"({"SettingsOnly": {"Start": "2026-03-01T00:00:00Z", "ID": "s"}})"},
        {"Events", R"({"EventsOnly": {"Period": {"Days": 7, "News": 0}, "StartLevel": 1}})"}};
    RemoteConfig::PrepareEvents();
    const auto& events = game::PlayerData::Events();
    // Having no events still counts as initialized, so an empty result can be told from a step
    // that has not run.
    EXPECT_TRUE(events.IsInitialized());
    EXPECT_TRUE(events.Names().empty());
    // Reads the saved table itself, since an entry written there would outlast the session even
    // with no event in the schedule.
    const auto table = framework::CacheSystem::Read<game::PlayerEventsData>();
    EXPECT_FALSE(table->Contains("SettingsOnly"));
    EXPECT_FALSE(table->Contains("EventsOnly"));
}

TEST_F(RemoteConfigTest, TestEventsRunForTesters) {
    // Developer options are needed for the tester list to count. GetRemoteData is used instead of
    // PrepareEvents because the Testers blob has to be read first.
    Fresh(true);
    remote.values = {
        {"Testers", R"(["device-1"])"},
        {"EventsSettings", R"({"TestOnly": {"Start": "2026-03-01T00:00:00Z", "ID": "t", "IsTest": true}})"},
        {"Events", R"({"TestOnly": {"Period": {"Days": 1, "News": 0}, "StartLevel": 1}})"}};
    RemoteConfig::GetRemoteData();
    EXPECT_TRUE(game::PlayerData::Events().Schedule().ContainsKey("TestOnly"));
}

TEST_F(RemoteConfigTest, CheckRewardsFindsTheFirstUnclaimedGiftOfThisInstallation) {
    // A key is made of device, installation and gift name, joined by bars. The first entry has a
    // fourth part and the second belongs to another device, so both must be passed over.
    auto rewards = std::make_shared<RemoteConfig::GiftTable>();
    const auto gift = [](int amount) {
        auto coins = std::make_shared<game::CoinReward>();
        coins->Amount = amount;
        return std::vector<std::shared_ptr<game::Reward>>{coins};
    };
    rewards->Set("device-1|inst|a|extra", gift(1));
    rewards->Set("device-2|inst|b", gift(2));
    rewards->Set("device-1|inst|first", gift(3));
    rewards->Set("device-1|inst|second", gift(4));
    RemoteConfig::SetRewards(rewards);

    EXPECT_FALSE(RemoteConfig::CheckRewards());  // no install id yet
    auto& storage = framework::CacheSystem::DataStorage();
    // Supplies the middle part of the key. Until it is stored, no gift can match and the call
    // above finds nothing.
    storage.Write<std::string>("install_id", std::string("inst"));
    auto found = RemoteConfig::CheckRewards();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, "device-1|inst|first");
    EXPECT_EQ(found->second.at(0)->Amount, 3);
    // A gift is marked as claimed by a value stored under its full key. The next check then skips
    // it and goes on to the second gift, in the order they were added.
    storage.Write<std::int32_t>(found->first, 1);
    EXPECT_EQ(RemoteConfig::CheckRewards()->first, "device-1|inst|second");

    // The second gift is still unclaimed, so finding nothing here is due to the null table alone.
    RemoteConfig::SetRewards(nullptr);
    EXPECT_FALSE(RemoteConfig::CheckRewards());
}

}  // namespace
