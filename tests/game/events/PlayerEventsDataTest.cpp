/*
 * Checks when the table of saved event states writes to the store and how it treats text it cannot
 * parse. Changes show in memory at once, while a SaveGroup holds back the write until the
 * outermost group is destroyed. Tests tell the two apart by comparing Table, the cached object,
 * with OnDisk, or by rereading after RestartApp. Damaged text is put in place with
 * CacheSystem::Save followed by Reset, so that the next read has to load it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/serialization/CacheSystem.h"
#include "game/events/PlayerEventsData.h"
#include "tests/game/events/EventsFixture.h"

namespace {

using events_testing::EventsFixture;
using framework::CacheSystem;
using framework::JsonEditableData;
using game::PlayerData;
using game::PlayerEventsData;

class PlayerEventsDataTest : public EventsFixture {
protected:
    static std::shared_ptr<PlayerEventsData> Table() { return CacheSystem::Read<PlayerEventsData>(); }
    // What the store holds, as a later launch reads it.
    static std::string OnDisk() { return CacheSystem::GetJson<PlayerEventsData>(); }
};

TEST_F(PlayerEventsDataTest, AGroupWritesItsChangesOnceWhenTheOutermostEnds) {
    auto table = Table();
    table->Add("kept", JsonEditableData(R"({"Progress":1})"));
    table->Add("gone", JsonEditableData(R"({"Progress":2})"));
    const std::string before = OnDisk();
    {
        // The group works through its lifetime, so it has to be a named local; an unnamed
        // temporary would end on the same line. The brace that closes this block is what triggers
        // the write.
        const PlayerEventsData::SaveGroup outer(table);
        table->Update("kept", JsonEditableData(R"({"Progress":5})"));
        {
            const PlayerEventsData::SaveGroup inner(table);
            table->Remove("gone");
            table->Add("new", JsonEditableData(R"({"Progress":0})"));
        }
        // This is checked after the inner group has ended but while the outer one is alive, the
        // only point at which an early write would show.
        EXPECT_EQ(OnDisk(), before);  // the inner group joined the outer one
        EXPECT_EQ(*table->GetText("kept"), R"({"Progress":5})");  // memory changes at once
    }
    RestartApp();
    const auto reread = Table();
    EXPECT_EQ(*reread->GetText("kept"), R"({"Progress":5})");
    EXPECT_FALSE(reread->Contains("gone"));
    EXPECT_EQ(*reread->GetText("new"), R"({"Progress":0})");
}

TEST_F(PlayerEventsDataTest, AGroupLeftByAnExceptionStillSavesWhatChanged) {
    auto table = Table();
    table->Add("E", JsonEditableData(R"({"Progress":1})"));
    try {
        // Leaving the try block destroys the group before the handler runs, and its destructor
        // saves. The update to 9 is therefore kept although a later step failed.
        const PlayerEventsData::SaveGroup group(table);
        table->Update("E", JsonEditableData(R"({"Progress":9})"));
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    RestartApp();
    EXPECT_EQ(*Table()->GetText("E"), R"({"Progress":9})");
}

TEST_F(PlayerEventsDataTest, AnUpdateToTheSameTextIsNotWrittenAgain) {
    auto table = Table();
    table->Add("E", JsonEditableData(R"({"Progress":1})"));
    // A marker written behind the table's back shows whether the table saved.
    CacheSystem::Save<PlayerEventsData>(R"({"Items":{"marker":"{}"}})");
    // The table still holds progress 1 in memory, so this update changes nothing and the marker in
    // the store survives. The update to 2 below differs, and its write replaces the marker.
    table->Update("E", JsonEditableData(R"({"Progress":1})"));
    EXPECT_EQ(OnDisk(), R"({"Items":{"marker":"{}"}})");
    table->Update("E", JsonEditableData(R"({"Progress":2})"));
    EXPECT_NE(OnDisk().find("Progress"), std::string::npos);
}

TEST_F(PlayerEventsDataTest, ADamagedStateFailsEveryReadUntilItIsReplaced) {
    // E is valid JSON but an array instead of an object, and F is cut off before its closing
    // brace. Both have to fail when read as a state, while the table around them still loads.
    CacheSystem::Save<PlayerEventsData>(R"({"Items":{"E":"[1,2]","F":"{\"Progress\":3"}})");
    CacheSystem::Reset();
    auto table = Table();
    for (const char* name : {"E", "F"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(table->GetData(name), std::runtime_error);
        EXPECT_THROW(table->GetData(name), std::runtime_error);  // a failed check is not remembered as good
    }
    // Replacing E makes it readable again, so an earlier failure must not stick to the name
    // either.
    table->Update("E", JsonEditableData(R"({"Progress":4})"));
    ASSERT_TRUE(table->GetData("E"));
    EXPECT_EQ(table->GetData("E")->GetInt("Progress"), 4);
}

TEST_F(PlayerEventsDataTest, TheMergeOfALaunchReachesTheStore) {
    // The three names cover the cases of the merge: new has no saved state, old was saved under
    // another run id, and same under today's.
    Store("old", JsonEditableData(R"({"Progress":4})").AddString(Id(), "run-0").JSON());
    Store("same", JsonEditableData(R"({"Progress":6})").AddString(Id(), "run-1").JSON());
    Schedule({{.name = "new"}, {.name = "old"}, {.name = "same"}}, "run-1");
    // Restarting before the table is read makes the checks below see what the merge wrote to the
    // store rather than what it left in memory.
    RestartApp();
    const auto table = Table();
    ASSERT_TRUE(table->Contains("new"));
    EXPECT_EQ(table->GetData("new")->GetInt("Progress"), 0);
    EXPECT_EQ(table->GetData("old")->GetInt("Progress"), 0);  // a new run starts afresh
    EXPECT_EQ(table->GetData("same")->GetInt("Progress"), 6);
    EXPECT_EQ(table->GetData("old")->GetString(Id()), "run-1");
}

}  // namespace
