/*
 * Checks the life of a single event: beginning, gaining progress, waiting for claims and ending,
 * and what each step leaves in the saved state. Make schedules one definition named E, fetches it
 * as a TestEvent and initializes it, after which a test drives it through Begin, AddProgress and
 * End. Results are read from three places: the event's own state, the counters of TestEvent, and
 * the cache, where a value has to be to survive RestartApp.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/EventStatisticData.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/events/GameEventDataManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "tests/game/events/EventsFixture.h"

namespace {

using events_testing::EventsFixture;
using events_testing::TestEvent;
using game::GameEventState;

class GameEventTest : public EventsFixture {
protected:
    // Fetching an event does not load its state; Initialize does, so it has to run before Begin or
    // Data. The result is null when the name gives no TestEvent. Only the state differs from the
    // defaults, so the name is E and the run id run-1.
    std::shared_ptr<TestEvent> Make(const std::string& state = R"({"Progress": 0})") {
        Schedule({{.state = state}});
        auto event = std::dynamic_pointer_cast<TestEvent>(game::PlayerData::Events().GetGameEvent("E"));
        if (event) event->Initialize("E", nullptr, nullptr);
        return event;
    }
};

TEST_F(GameEventTest, ClaimedAndCompletedFollowTheRewardList) {
    struct Row {
        const char* rewards;
        bool claimed;
        bool completed;
    };
    // A reward of 1 is claimed, 0 is won but not yet claimed, and -1 is not won. So [1, 0] is
    // completed but not claimed. An empty list counts as claimed, as nothing is left to collect,
    // but not as completed.
    for (const Row& row : std::vector<Row>{{"[]", true, false},
                                           {"[0, -1]", false, false},
                                           {"[1, 1]", true, true},
                                           {"[1, 0]", false, true}}) {
        SCOPED_TRACE(row.rewards);
        RestartApp();
        // The store outlives RestartApp, so the saved table is deleted and the cache reset as
        // well. Otherwise Schedule would find the previous row's rewards under the same name and
        // run id and carry them over.
        framework::CacheSystem::Delete<game::PlayerEventsData>();
        framework::CacheSystem::Reset();
        auto event = Make(std::string(R"({"Progress": 0, "Rws": )") + row.rewards + "}");
        ASSERT_TRUE(event);
        EXPECT_EQ(event->IsClaimed(), row.claimed);
        EXPECT_EQ(event->IsCompleted(), row.completed);
    }
}

TEST_F(GameEventTest, TheFirstBeginOfARunIsReportedOnceAcrossARestart) {
    auto event = Make();
    event->Begin();
    EXPECT_EQ(event->State(), GameEventState::Start);
    EXPECT_TRUE(event->IsRunning());
    EXPECT_EQ(event->began, 1);
    EXPECT_EQ(framework::CacheSystem::Read<game::EventStatisticData>()->GetStatisticData(0).Es, 1);
    // A second Begin in the same session must leave the saved count at 1.
    event->Begin();
    EXPECT_EQ(framework::CacheSystem::Read<game::EventStatisticData>()->GetStatisticData(0).Es, 1);

    RestartApp();
    Schedule({Definition{}});
    auto again = std::dynamic_pointer_cast<TestEvent>(game::PlayerData::Events().GetGameEvent("E"));
    again->Initialize("E", nullptr, nullptr);
    again->Begin();
    // This is a new object with its own counter, so 1 means its set-up ran again after the
    // restart. The saved count below stays at 1 because the run id is unchanged.
    EXPECT_EQ(again->began, 1);
    EXPECT_EQ(framework::CacheSystem::Read<game::EventStatisticData>()->GetStatisticData(0).Es, 1);
}

TEST_F(GameEventTest, ACompletedAndClaimedEventBeginsWithoutItsOwnSetUp) {
    // The only reward is already claimed, so Begin moves the event to Start but does not call
    // OnBegan.
    auto event = Make(R"({"Progress": 0, "Rws": [1]})");
    event->Begin();
    EXPECT_EQ(event->State(), GameEventState::Start);
    EXPECT_TRUE(event->IsRunning());
    EXPECT_EQ(event->began, 0);
}

TEST_F(GameEventTest, ProgressCountsOnlyWhileTheRunIsStarted) {
    auto event = Make();
    for (GameEventState state : {GameEventState::Wait, GameEventState::End}) {
        event->SetState(state);
        event->AddProgress(3);
        EXPECT_EQ(event->Data()->Progress(), 0);
        EXPECT_EQ(event->progressChanges, 0);
    }
    event->SetState(GameEventState::Start);
    event->AddProgress(3);
    EXPECT_EQ(event->Data()->Progress(), 3);
    // AddProgress has reached the saved table too, with no separate save call by the test.
    EXPECT_EQ(Stored()->GetInt("Progress"), 3);
}

TEST_F(GameEventTest, EndWaitsForEveryRewardToBeClaimed) {
    auto event = Make(R"({"Progress": 0, "Rws": [0]})");
    event->Begin();
    // Reward 0 is won but unclaimed, so this End changes nothing: the event keeps running and
    // OnEnded is not called. The same call succeeds once the reward is marked as claimed.
    event->End();
    EXPECT_TRUE(event->IsRunning());
    EXPECT_EQ(event->ended, 0);
    event->Data()->UpdateReward(0, game::EventProgressState::Claim);
    event->End();
    EXPECT_FALSE(event->IsRunning());
    EXPECT_EQ(event->State(), GameEventState::End);
    EXPECT_EQ(event->ended, 1);
}

TEST_F(GameEventTest, AStateWithoutProgressCannotBeLoaded) {
    Schedule({{.state = R"({"S": 1})"}});
    auto event = game::PlayerData::Events().GetGameEvent("E");
    ASSERT_TRUE(event);
    // The event itself can be fetched because its state is parsed only in Initialize, which is
    // where the lack of Progress shows.
    EXPECT_THROW(event->Initialize("E", nullptr, nullptr), std::runtime_error);
    EXPECT_TRUE(Stored());  // the text stays
}

TEST_F(GameEventTest, TheJoiningLevelIsWrittenOnItsFirstRead) {
    auto event = Make();
    // The template holds only Progress, so the Lvl checked on the next line exists because of this
    // read. Swapping the two lines would break the test.
    EXPECT_EQ(event->Data()->Level(), 1);
    EXPECT_EQ(Stored()->GetInt("Lvl"), 1);
}

TEST_F(GameEventTest, AStateObjectIsMadeOncePerName) {
    auto first = Make();
    auto second = std::dynamic_pointer_cast<TestEvent>(game::PlayerData::Events().GetGameEvent("E"));
    second->Initialize("E", nullptr, nullptr);
    // The pointers are compared, not the contents: two event objects of the same name share one
    // state, so progress added through one is seen by the other.
    EXPECT_EQ(first->Data(), second->Data());
}

TEST_F(GameEventTest, UnknownKindsReadAsNoneWithOneWarning) {
    RestartApp();
    game::EventTypeDataJsonConverter::SetReader(0, nullptr);
    framework::StaticState::ResetAll();
    // The reset also drops the cache set-up, and Schedule reads the saved table, so the cache has
    // to be installed again first.
    UseCache();
    Schedule({{.name = "odd", .eventData = R"({"type": 7})"}});
    EXPECT_FALSE(game::PlayerData::Events().GetGameEvent("odd"));
    // The second lookup fails like the first but must not add a second warning, which the count
    // below relies on.
    EXPECT_FALSE(game::PlayerData::Events().GetGameEvent("odd"));
    EXPECT_EQ(CountLogged("type 7 is unknown"), 1);
}

}  // namespace
