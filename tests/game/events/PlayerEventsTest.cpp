/*
 * Checks how the saved states, the schedule and the clock together decide which events a player
 * has. Most tests put saved text in place, call Schedule to run the start-up merge, and then query
 * PlayerData::Events() by name. The saved table has to be prepared before Schedule, because the
 * merge reads it there and may replace or drop entries. The last tests move the fixture's clock
 * instead, to check the edges of an event's period and the daily limit on automatic pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/serialization/CacheSystem.h"
#include "game/events/EventsShowData.h"
#include "game/events/GameEventPeriod.h"
#include "tests/game/events/EventsFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using events_testing::EventsFixture;
using game::GameEventState;
using game::PlayerData;

class PlayerEventsTest : public EventsFixture {};

// Saved state x run id x saved id: what the start of the app keeps.
TEST_F(PlayerEventsTest, TheMergeCarriesOverOrStartsOrDropsEachSavedState) {
    // An empty runId stands for no run today. kept says whether the event is still in the
    // schedule, and storedAfter is the exact text left in the table.
    struct Row {
        const char* what;
        const char* stored;  // null: none
        const char* runId;
        bool kept;
        const char* storedAfter;  // null: none
    };
    // The saved id decides. An equal id keeps progress 4; another id or none starts again from the
    // template with progress 0. With no run today, only a state that already carries an id stays,
    // unchanged; otherwise the event and its saved state are both dropped.
    const std::vector<Row> rows = {
        {"none, run id", nullptr, "run-1", true, R"({"Progress":0,"I":"run-1"})"},
        {"none, no run id", nullptr, "", false, nullptr},
        {"saved without id, no run id", R"({"Progress":4})", "", false, nullptr},
        {"saved of an older run", R"({"Progress":4,"I":"run-0"})", "run-1", true, R"({"Progress":0,"I":"run-1"})"},
        {"saved without id, run id", R"({"Progress":4})", "run-1", true, R"({"Progress":0,"I":"run-1"})"},
        {"saved of this run", R"({"Progress":4,"I":"run-1"})", "run-1", true, R"({"Progress":4,"I":"run-1"})"},
        {"saved with id, no run id today", R"({"Progress":4,"I":"run-0"})", "", true, R"({"Progress":4,"I":"run-0"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RestartApp();
        // The rows share one name and one store, so the saved table and its cached copy are
        // cleared, or a row would start from the result of the one before.
        framework::CacheSystem::Delete<game::PlayerEventsData>();
        framework::CacheSystem::Reset();
        if (row.stored) Store("E", row.stored);
        Schedule({Definition{}}, row.runId);
        EXPECT_EQ(PlayerData::Events().Schedule().ContainsKey("E"), row.kept);
        const auto stored = Stored();
        // The assertion also guards the line that reads the stored value: past this point it
        // exists whenever the row expects text.
        ASSERT_EQ(stored.has_value(), row.storedAfter != nullptr);
        if (row.storedAfter) {
            std::string expected = row.storedAfter;
            // The rows spell the id key as "I". If the key manager gives another short key, the
            // three characters, quotes included, are swapped for it before comparing.
            if (Id() != "I") expected.replace(expected.find("\"I\""), 3, "\"" + Id() + "\"");
            EXPECT_EQ(stored->JSON(), expected);
        }
    }
}

TEST_F(PlayerEventsTest, EventsAreOrderedByPriorityKeepingTheOrderOfEqualOnes) {
    // The lowest number comes first, giving b at -1 and c at 2 at the ends. An omitted priority
    // ranks as 0, so a and d tie and stay in the order listed.
    Schedule({{.name = "c", .eventData = R"({"type": 0, "Priority": 2})"},
              {.name = "a", .eventData = R"({"type": 0})"},
              {.name = "b", .eventData = R"({"type": 0, "Priority": -1})"},
              {.name = "d", .eventData = R"({"type": 0, "Priority": 0})"}});
    EXPECT_EQ(PlayerData::Events().Names(), (std::vector<std::string>{"b", "a", "d", "c"}));
    std::vector<std::string> scheduleOrder;
    // The schedule document itself has to be reordered too, so walking it gives the same order as
    // Names.
    for (const auto& [name, value] : *PlayerData::Events().Schedule().BaseData()) scheduleOrder.push_back(name);
    EXPECT_EQ(scheduleOrder, PlayerData::Events().Names());
}

TEST_F(PlayerEventsTest, AStoredStateUnderANameNoLongerDefinedStays) {
    Store("Gone", R"({"Progress":3})");
    // Only E is defined now, and the merge must leave entries for other names alone.
    Schedule({Definition{}});
    EXPECT_TRUE(Stored("Gone"));
}

TEST_F(PlayerEventsTest, AnUnreadableSavedStateIsKeptAndGivesNoEvent) {
    Store("E", R"({"Progress":1,"I":"run-1"})");
    auto table = framework::CacheSystem::Read<game::PlayerEventsData>();
    // Written by hand as a damaged table would hold it.
    framework::CacheSystem::Save<game::PlayerEventsData>(R"({"Items":{"E":"{not json"}})");
    // The cached table still holds the readable state, so it is dropped to make Schedule load the
    // damaged text.
    framework::CacheSystem::Reset();
    Schedule({Definition{}});
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(PlayerData::Events().GetGameEvent("E"));
    EXPECT_TRUE(PlayerData::Events().Schedule().ContainsKey("E")) << "the event waits for a readable state";
    // The merge must not overwrite text it cannot parse, so the entry stays exactly as it was
    // found.
    EXPECT_EQ(*framework::CacheSystem::Read<game::PlayerEventsData>()->GetText("E"), "{not json");
    EXPECT_EQ(CountLogged("the saved state of \"E\" cannot be read"), 1) << "one line however often it is read";
}

TEST_F(PlayerEventsTest, AnUnreadableTableStartsFreshAndKeepsItsText) {
    // Here the whole table is damaged, not one entry. It is replaced by an empty one that takes
    // the new state, and the old text is moved under the same key with _corrupt added.
    framework::CacheSystem::Save("PelmoraGamePlayerEventsData", "[1,2");
    framework::CacheSystem::Reset();
    Schedule({Definition{}});
    EXPECT_TRUE(Stored());
    EXPECT_EQ(framework::CacheSystem::GetJson("PelmoraGamePlayerEventsData_corrupt"), "[1,2");
    EXPECT_EQ(CountLogged("PelmoraGamePlayerEventsData"), 1);
}

TEST_F(PlayerEventsTest, QueriesOfAnUnscheduledNameGiveNothing) {
    Schedule({Definition{}});
    const auto& events = PlayerData::Events();
    EXPECT_FALSE(events.GetGameEvent("X"));
    EXPECT_FALSE(events.GetEventPeriod("X"));
    EXPECT_FALSE(events.IsAvailable("X"));
    EXPECT_FALSE(events.IsEnded("X"));
    EXPECT_TRUE(events.GetGameEvent("E"));
    EXPECT_NE(events.GetGameEvent("E"), events.GetGameEvent("E"));  // a new object every call
}

TEST_F(PlayerEventsTest, AvailabilityFollowsThePlayersLevel) {
    Schedule({{.name = "low", .startLevel = 1}, {.name = "high", .startLevel = 5}});
    // The fixture sets the player to level 1, so a start level of 1 is already reached: the limit
    // is inclusive.
    EXPECT_TRUE(PlayerData::Events().IsAvailable("low"));
    EXPECT_FALSE(PlayerData::Events().IsAvailable("high"));
}

TEST_F(PlayerEventsTest, APeriodIsInWaitBeforeStartAndEndsExactlyAtItsEnd) {
    game::GameEventPeriod period;
    period.News = "2026-03-05T12:00:00Z";
    // With News equal to Start there is no announcement phase, so the state goes straight from
    // Wait to Start.
    period.Start = "2026-03-05T12:00:00Z";  // "News" 0
    period.End = "2026-03-06T12:00:00Z";
    SetNow(DateTime(2026, 3, 5, 11, 59, 59, DateTimeKind::Utc));
    EXPECT_EQ(period.GetState(), GameEventState::Wait);
    // The start belongs to the period and the end does not: exactly at Start it is running, one
    // second before End it still is, with 01s left, and exactly at End it is over.
    SetNow(DateTime(2026, 3, 5, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(period.GetState(), GameEventState::Start);
    SetNow(DateTime(2026, 3, 6, 11, 59, 59, DateTimeKind::Utc));
    EXPECT_EQ(period.GetState(), GameEventState::Start);
    EXPECT_EQ(period.GetCooldownToEndTime(), "01s");
    SetNow(DateTime(2026, 3, 6, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(period.GetState(), GameEventState::End);
}

TEST_F(PlayerEventsTest, AnAutomaticPageIsFreeOncePerDayOfTheClock) {
    auto shows = framework::CacheSystem::Read<game::EventsShowData>();
    // Asking also records the showing, so a yes uses up the day and the same question right after
    // gives no. Call it only when the page will really be shown.
    EXPECT_TRUE(shows->CanShowed("E", 1440));
    EXPECT_FALSE(shows->CanShowed("E", 1440));
    SetNow(DateTime(2026, 3, 5, 23, 59, 59, DateTimeKind::Utc));
    EXPECT_FALSE(shows->CanShowed("E", 1440));
    // One second after the refusal, and 12 hours after the first showing, the page is free again
    // because the date has changed.
    SetNow(DateTime(2026, 3, 6, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(shows->CanShowed("E", 1440));
    EXPECT_FALSE(shows->CanShowed("E", 1440));
    // Removing the stamp frees the page again on the same day.
    shows->Remove("E");
    EXPECT_TRUE(shows->CanShowed("E", 1440));
    RestartApp();  // the stamp is saved
    EXPECT_FALSE(framework::CacheSystem::Read<game::EventsShowData>()->CanShowed("E", 1440));
}

}  // namespace
