/*
 * Plays messages at single missions and checks what they count, when they are won or claimed, and
 * what they write into their saved entry. Mission builds one from JSON and ties it to an entry in
 * a TestOwner; Publish sends a message and runs the frames in which it is delivered. Progress is
 * then read from the mission, and its stored keys from the owner. A mission goes on listening
 * until its goal is met or Ended is called, so tests that build several in a row end each one
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/sdk/purchasing/Product.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/purchasing/IAPStoreService.h"
#include "game/events/missions/BaseMission.h"
#include "game/events/missions/DailyLoginMission.h"
#include "game/events/missions/EventPointsPublisher.h"
#include "game/events/missions/IGameEventDataHasMissions.h"
#include "game/events/missions/LevelFirstTryMission.h"
#include "game/level/LevelMessages.h"
#include "game/player/User.h"
#include "game/player/UserMessages.h"
#include "tests/game/events/EventsFixture.h"

namespace {

using game::BaseMission;
using game::EventProgressState;

// An owner that keeps its state in memory and counts its saves.
class TestOwner : public game::IGameEventDataHasMissions {
public:
    // The owner hands out references to its own members, so what a mission writes through them can
    // be read directly from the test.
    framework::JsonEditableData& PlayerEventData() override { return state; }
    std::vector<framework::JsonEditableData>& Missions() override { return missions; }
    int Level() override { return 1; }
    // Nothing is written to the store here. The counter shows how often a mission asked for a
    // save.
    void UpdateData() override { ++saves; }
    bool GetVIP() const override { return vip; }

    framework::JsonEditableData state;
    std::vector<framework::JsonEditableData> missions;
    int saves = 0;
    bool vip = false;
};

// The members are public because the source table in the first test calls Publish through a
// MissionsTest reference from inside a derived test class, where protected access would not
// compile.
class MissionsTest : public events_testing::EventsFixture {
public:
    // Each call appends a new entry and passes its index, so the first mission of a test is at 0
    // and the next at 1. An unknown kind returns null before anything is appended. Pass a saved
    // entry to continue from an earlier state instead of the defaults.
    std::shared_ptr<BaseMission> Mission(const std::string& json, framework::JsonEditableData entry = BaseMission::GetDefaultData()) {
        std::shared_ptr<BaseMission> mission = BaseMission::JsonFamily().Read(engine::json::Value::parse(json));
        if (!mission) return nullptr;
        owner.missions.push_back(entry);
        mission->Initialize(static_cast<int>(owner.missions.size()) - 1, owner.missions.back(), &owner, nullptr);
        return mission;
    }
    // Messages are posted and delivered in a later frame, so progress read without running frames
    // would still be the old value.
    template <typename M>
    void Publish(const M& message) {
        framework::SubscriberService::Publish(message);
        Frames(2);
    }

    TestOwner owner;
};

TEST_F(MissionsTest, EachKindCountsOnlyItsOwnSource) {
    struct Source {
        const char* what;
        std::function<void(MissionsTest&)> send;
    };
    const std::vector<Source> sources = {
        {"numbered win", [](MissionsTest& t) { t.Publish(game::LevelResultMessage{true, false}); }},
        {"daily win", [](MissionsTest& t) { t.Publish(game::LevelResultMessage{true, true}); }},
        {"numbered loss", [](MissionsTest& t) { t.Publish(game::LevelResultMessage{false, false}); }},
        {"4 groups", [](MissionsTest& t) { t.Publish(game::GroupsFoundMessage{4, false}); }},
        {"4 daily groups", [](MissionsTest& t) { t.Publish(game::GroupsFoundMessage{4, true}); }},
        {"spend 30 coins", [](MissionsTest& t) { t.Publish(game::UserCoinSubscriberMessage{-30}); }},
        {"gain 30 coins", [](MissionsTest& t) { t.Publish(game::UserCoinSubscriberMessage{30}); }},
        {"hint, link, skip", [](MissionsTest& t) {
             t.Publish(game::UserHintSubscriberMessage{-1});
             t.Publish(game::UserConnectSubscriberMessage{-1});
             t.Publish(game::UserPassSubscriberMessage{-1});
         }},
        {"purchase", [](MissionsTest&) {
             // The purchase and the two point sources below run no frames, and progress is checked
             // straight after them. These paths therefore have to reach the mission within the
             // call itself.
             engine::sdk::Product product;
             framework::IAPStoreService::Current().PurchaseCompleted().Raise(product);
         }},
        {"6 word points", [](MissionsTest&) { game::EventPointsPublisher::Publish({game::EventType::WordPoint, 6}); }},
        {"6 streak points", [](MissionsTest&) { game::EventPointsPublisher::Publish({game::EventType::LevelStreak, 6}); }},
    };
    struct Kind {
        int type;
        std::vector<int> expected;  // per source, in the order above
    };
    // Amounts are counted where the source has one: spending 30 coins adds 30, while gaining 30
    // adds nothing. The booster kind gets 3 from one source, one for each of its three messages.
    const std::vector<Kind> kinds = {
        {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // level completion
        {2, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},  // purchase
        {3, {0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0}},  // spend coin
        {4, {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},   // spend booster
        {5, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},   // daily challenge
        {7, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},   // word groups
        {9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}},   // multi-event, word points
    };
    for (const Kind& kind : kinds) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            SCOPED_TRACE(std::to_string(kind.type) + " x " + sources[i].what);
            // The goal of 100 is above the largest single gain, 30, so no mission completes and
            // stops early. Evt 1 ties the multi-event kind to word points, which is why 6 streak
            // points leave it at 0.
            auto mission = Mission(R"({"type": )" + std::to_string(kind.type) + R"(, "Co": 100, "Evt": 1})");
            ASSERT_TRUE(mission);
            sources[i].send(*this);
            EXPECT_EQ(mission->Progress(), kind.expected[i]);
            // Without this, the mission would go on listening during the remaining combinations,
            // 77 in all.
            mission->Ended();
        }
    }
}

TEST_F(MissionsTest, AFirstTryCountsOnlyAWinThatWasNotLostJustBefore) {
    game::User::SetLevel(12);
    auto mission = Mission(R"({"type": 8, "Co": 5})");
    // The loss is sent while the player is still on level 12, and that number is remembered under
    // Fl.
    Publish(game::LevelResultMessage{false, false});  // lose 12
    EXPECT_EQ(owner.missions[0].GetInt("Fl"), 12);
    // A win is reported after the level has gone up, so the level just won is one less than the
    // player's: at 13, level 12 was won. It matches the remembered loss, so it does not count, and
    // Fl stays.
    game::User::SetLevel(13);
    Publish(game::LevelResultMessage{true, false});  // win 12
    EXPECT_EQ(mission->Progress(), 0);
    EXPECT_EQ(owner.missions[0].GetInt("Fl"), 12);
    // At 14 the level won is 13, which differs from the remembered 12. The win counts, and Fl goes
    // back to -1.
    game::User::SetLevel(14);
    Publish(game::LevelResultMessage{true, false});  // win 13
    EXPECT_EQ(mission->Progress(), 1);
    EXPECT_EQ(owner.missions[0].GetInt("Fl"), -1);
    game::User::SetLevel(15);
    Publish(game::LevelResultMessage{true, true});  // a daily win changes nothing
    EXPECT_EQ(mission->Progress(), 1);
}

TEST_F(MissionsTest, LoginCountsOncePerCalendarDay) {
    auto first = Mission(R"({"type": 1, "Co": 5})");
    // Login needs no message. Running frames after the mission is initialized is enough for it to
    // count the day.
    Frames(2);
    EXPECT_EQ(first->Progress(), 1);
    // This is a copy, so both later missions start from the same saved day and progress, whatever
    // happens to the first entry.
    const framework::JsonEditableData saved = owner.missions[0];
    // A second start the same day, then one the next day, from the saved entry.
    first->Ended();
    auto sameDay = Mission(R"({"type": 1, "Co": 5})", framework::JsonEditableData(saved.JSON()));
    Frames(2);
    EXPECT_EQ(sameDay->Progress(), 1);
    // Only 12 hours and one second have passed since the fixture's noon, yet the login counts. The
    // calendar date decides, not a full 24 hours.
    SetNow(engine::DateTime(2026, 3, 6, 0, 0, 1, engine::DateTimeKind::Utc));
    auto nextDay = Mission(R"({"type": 1, "Co": 5})", framework::JsonEditableData(saved.JSON()));
    Frames(2);
    EXPECT_EQ(nextDay->Progress(), 2);
}

TEST_F(MissionsTest, ALockedVipLoginStillStoresItsDay) {
    auto mission = Mission(R"({"type": 1, "Co": 5, "VIP": true})");
    EXPECT_TRUE(mission->Locked());
    Frames(2);
    EXPECT_EQ(mission->Progress(), 0);
    // The day is stored although no progress was counted, so the login is used up for that date
    // even while the mission is locked.
    EXPECT_TRUE(owner.missions[0].GetString("Dt"));
    // The lock is worked out from the owner at each call, so the same mission opens as soon as the
    // flag changes.
    owner.vip = true;
    EXPECT_FALSE(mission->Locked());
}

TEST_F(MissionsTest, AGoalOfZeroIsCompletedAndNeverListens) {
    // With no Co the goal is 0, which is already met, so the mission never attaches to its source
    // and later spending leaves it at 0.
    auto mission = Mission(R"({"type": 3})");
    EXPECT_TRUE(mission->IsCompleted());
    EXPECT_FALSE(mission->IsAttached());
    Publish(game::UserCoinSubscriberMessage{-10});
    EXPECT_EQ(mission->Progress(), 0);
}

TEST_F(MissionsTest, OverreachingTheGoalWinsInOneStepAndThenStops) {
    auto mission = Mission(R"({"type": 3, "Co": 100})");
    int completions = 0;
    mission->Completed.Subscribe([&](BaseMission&) { ++completions; });
    // Progress is not cut to the goal: 500 against 100 stays 500. The step to Win raises Completed
    // once and asks for one save, not one for progress and another for the win.
    Publish(game::UserCoinSubscriberMessage{-500});
    EXPECT_EQ(mission->Progress(), 500);
    EXPECT_EQ(mission->State(), EventProgressState::Win);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(owner.saves, 1);
    // The mission is already won, so this spending must not bring progress to 550.
    Publish(game::UserCoinSubscriberMessage{-50});
    EXPECT_EQ(mission->Progress(), 500);

    mission->Claim();
    EXPECT_TRUE(mission->IsClaimed());
    int claims = 0;
    // Subscribing after the first Claim means the counter sees only the repeated one, which must
    // raise no event.
    mission->Claimed.Subscribe([&](BaseMission&) { ++claims; });
    mission->Claim();  // already claimed
    EXPECT_EQ(claims, 0);
}

TEST_F(MissionsTest, AMissionOfADiscardedEventHearsNothing) {
    auto mission = Mission(R"({"type": 0, "Co": 5})");
    // The message is sent directly because the Publish helper would run the frames and deliver it
    // before Ended. Here it is still waiting when the mission ends, and it must be dropped.
    framework::SubscriberService::Publish(game::LevelResultMessage{true, false});  // posted before it ends
    mission->Ended();
    Frames(2);
    EXPECT_EQ(mission->Progress(), 0);
    EXPECT_EQ(owner.saves, 0);
}

TEST_F(MissionsTest, TitlesFormatTheGoalAndShowAnUnknownIconAsText) {
    EXPECT_EQ(Mission(R"({"type": 0, "Co": 3})")->GetMissionTitle(), "Complete 3 levels.");
    // The markup in the display name must not reach the title as a working tag, so the literal <b>
    // may not be found in it.
    EXPECT_EQ(Mission(R"({"type": 9, "Co": 3, "Evt": 1, "Icon": "no_such_icon", "En": "<b>Words</b>"})")
                  ->GetMissionTitle()
                  .find("<b>"),
              std::string::npos);
    EXPECT_EQ(Mission(R"({"type": 9, "Evt": 1})")->Name(), "wordpoint");
}

TEST_F(MissionsTest, AnUnknownMissionKindReadsAsNone) {
    // The reader returns null rather than throwing, so a board with an unfamiliar kind can still
    // be loaded. The log line names the type.
    EXPECT_FALSE(Mission(R"({"type": 42, "Co": 1})"));
    EXPECT_EQ(CountLogged("type 42 is unknown"), 1);
}

// The script fixture that later kinds play their missions from: one board holding every mission
// kind once, in kind order, each with a goal and a reward.
TEST_F(MissionsTest, TheMissionsFixtureHoldsEveryKindOnce) {
    const std::filesystem::path folder = std::filesystem::path(QUADRELLE_SOURCE_ASSETS).parent_path() / "tests" /
                                         "scripts" / "data" / "events_missions";
    std::stringstream text;
    text << std::ifstream(folder / "Events.json").rdbuf();
    const engine::json::Value events = engine::Json::Parse(text.str());
    const engine::json::Value& missions = events.at("Board").at("EventData").at("Ms");
    // The position in this list is the mission's type number, so coin at index 3 is type 3. The
    // loop checks type and name against the same index, and a reordered fixture fails.
    const std::vector<std::string> names = {"level_complete", "login", "iap",   "coin",      "booster",
                                            "daily",          "ads",   "group", "first_try", "wordpoint"};
    // The sizes are asserted first because the loop indexes the file's missions by the length of
    // names.
    ASSERT_EQ(missions.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // The parsed mission is turned back into text so that it takes the same path through
        // Mission as the handwritten ones.
        const std::shared_ptr<BaseMission> mission = Mission(missions[i].dump());
        ASSERT_TRUE(mission);
        EXPECT_EQ(static_cast<std::size_t>(mission->Type()), i);
        EXPECT_EQ(mission->Name(), names[i]);
        EXPECT_GT(mission->Count(), 0);
        ASSERT_TRUE(mission->GetReward());
        EXPECT_GT(mission->GetReward()->Amount, 0);
        mission->Ended();
    }
}

}  // namespace
