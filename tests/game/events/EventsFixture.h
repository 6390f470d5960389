/*
 * Gives event tests a private key-value store in a temporary directory, a fixed clock, a captured
 * log and an event kind that counts its callbacks. Schedule builds the schedule, event data and
 * definition documents and hands them to PlayerData::Events(), which then serves the events by
 * name. Store and Stored write and read the saved states beneath that. RestartApp drops the static
 * state but keeps the store, so a value seen after it must have been saved. Call Store before
 * Schedule when the saved state should take part in the merge.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/json/Reader.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/DateTime.h"
#include "framework/json/JsonEditableData.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "game/clock/TimerController.h"
#include "game/config/ShortKeysManager.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/events/GameEvent.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEventsData.h"
#include "game/player/User.h"
#include "game/rewards/Reward.h"
#include "tests/game/GameFixture.h"

namespace events_testing {

// A kind built only for tests: it counts what the base calls and owes what a test hands it.
class TestEvent : public game::GameEvent {
public:
    game::EventType Type() const override { return game::EventType::CurrencyChallenge; }
    bool IsNewsPopupShow() const override { return newsPopup; }
    bool IsEndPopupShow() const override { return true; }
    bool IsActiveOnDailyGames() const override { return false; }
    std::vector<std::shared_ptr<game::Reward>> ClaimAndUpdateRemainingRewards() override {
        ++claims;
        // Moving hands out the list and leaves owed empty, so a second claim returns nothing
        // unless the test refills it. The claims counter still rises.
        return std::move(owed);
    }

    int began = 0;
    int ended = 0;
    int claims = 0;
    int progressChanges = 0;
    bool newsPopup = false;
    std::vector<std::shared_ptr<game::Reward>> owed;

    // Reusing the base's member list keeps the counters and owed out of the JSON, so reading an
    // event never changes them.
    static constexpr auto JsonMembers = game::GameEvent::JsonMembers;

protected:
    void OnBegan() override { ++began; }
    void OnEnded() override { ++ended; }
    void OnProgressChanged(int) override { ++progressChanges; }
};

// The cache over a store of its own, the clock at a fixed time, and kind 0 read as TestEvent.
class EventsFixture : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dir = std::make_unique<engine::testing::TempDir>("events");
        // The database file lies inside dir, so the directory has to exist first. TearDown lets go
        // of them in the opposite order.
        store = std::make_shared<engine::KeyValueStore>(dir->path / "store.sqlite3");
        UseCache();
        UseTestKind();
        engine::Log::SetQuiet(true);
        // The callback captures this fixture, so the token is kept and TearDown unsubscribes with
        // it. Otherwise a later message would reach a destroyed object.
        _logToken = engine::Log::MessageLogged().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        // Noon on 5 March falls inside the default period of a Definition, 1 to 10 March, so an
        // event scheduled with defaults is running unless a test moves the clock.
        SetNow(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        game::User::SetLevel(1);  // the device store outlives a test
    }
    void TearDown() override {
        engine::Log::MessageLogged().Unsubscribe(_logToken);
        engine::Log::SetQuiet(false);
        GameFixture::TearDown();
        store.reset();
        dir.reset();
    }
    void UseCache() {
        // The storage is built over the same store on each call, so a fresh cache reads back what
        // an earlier one saved.
        framework::CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
                                           std::make_shared<framework::AppPrefsDataStorage>(store));
    }
    static void UseTestKind() {
        // Event data with type 0, the default in a Definition, is now read as a TestEvent. That is
        // why tests can cast the event they get back to TestEvent.
        game::EventTypeDataJsonConverter::SetReader(0, [](const engine::json::Value& value) {
            auto made = std::make_unique<TestEvent>();
            engine::json::Reader::Read(value, *made);
            return made;
        });
    }
    // As after a restart of the app: every holder fresh, the device store kept.
    void RestartApp() {
        // The reset comes first so that the cache and the test reader are installed into the fresh
        // state. Tables and events fetched before this call belong to the old run and should be
        // fetched again.
        framework::StaticState::ResetAll();
        UseCache();
        UseTestKind();
    }
    void SetNow(engine::DateTime now) { game::TimerController::Instance()->Initialize(now); }

    // The run id is saved under a short key. Asking the key manager for it keeps tests from
    // depending on its spelling.
    static std::string Id() { return game::ShortKeysManager::ToShort("ID"); }

    // One scheduled event: the period starts at start and lasts days; state is the run's state
    // (the template with the run id) and templateState the definition's fresh state.
    struct Definition {
        std::string name = "E";
        std::string start = "2026-03-01T00:00:00Z";
        // The announcement; the start when empty.
        std::string news = {};
        std::string end = "2026-03-10T00:00:00Z";
        int startLevel = 1;
        std::string state = R"({"Progress": 0})";
        std::string eventData = R"({"type": 0})";
    };
    // Builds the three documents as start-up does (the run id written into both states).
    static void Schedule(const std::vector<Definition>& definitions, const std::string& runId = "run-1") {
        framework::JsonEditableData schedule, eventData, events;
        for (const Definition& d : definitions) {
            // fresh is the untouched template plus the run id. It goes into the definition even
            // when a saved state exists, so the merge has a clean state to start a new run from.
            framework::JsonEditableData fresh(d.state);
            if (!runId.empty()) fresh.AddString(Id(), runId);
            // A saved state takes the template's place in the schedule entry. With {"Progress":4}
            // saved under run-0 and runId run-1, the entry holds progress 4 marked run-1, while
            // the definition holds progress 0 marked run-1. The table is read before Initialize,
            // which may rewrite it.
            auto stored = game::PlayerData::Events().GetPlayerCacheData(d.name);
            framework::JsonEditableData state = stored ? *stored : framework::JsonEditableData(fresh.JSON());
            if (stored) {
                // Without a run id today, the id in the entry is overwritten with a default value,
                // so the old run's id does not pass for a current one. This changes only the copy,
                // not the table.
                if (runId.empty()) state.Add(Id(), framework::JsonValue());
                else state.AddString(Id(), runId);
            }
            framework::JsonEditableData entry;
            entry.AddNumber("StartLevel", d.startLevel);
            entry.AddObject("PlayerData", state);
            framework::JsonEditableData period;
            period.AddString("News", d.news.empty() ? d.start : d.news).AddString("Start", d.start).AddString("End", d.end);
            entry.AddObject("Period", period);
            schedule.AddObject(d.name, entry);
            eventData.AddJSONStringAsObject(d.name, d.eventData);
            framework::JsonEditableData definition;
            definition.AddObject("PlayerData", fresh);
            events.AddObject(d.name, definition);
        }
        game::PlayerData::Events().Initialize(std::move(schedule), std::move(eventData), std::move(events));
    }
    // The result is empty when nothing is saved under the name and also when the saved text cannot
    // be read, so check it before use.
    static std::optional<framework::JsonEditableData> Stored(const std::string& name = "E") {
        return game::PlayerData::Events().GetPlayerCacheData(name);
    }
    static void Store(const std::string& name, const std::string& text) {
        auto table = framework::CacheSystem::Read<game::PlayerEventsData>();
        // An existing entry is removed first, so Add always meets a free name and the new text
        // replaces the old one whole.
        if (table->Contains(name)) table->Remove(name);
        table->Add(name, framework::JsonEditableData(text));
    }

    int CountLogged(const std::string& fragment) const {
        int count = 0;
        // The comparison adds 0 or 1, so a line holding the fragment twice counts once. The logs
        // are not cleared by RestartApp, so counts cover the whole test.
        for (const auto& line : logs) count += line.find(fragment) != std::string::npos;
        return count;
    }

    std::vector<std::string> logs;
    std::unique_ptr<engine::testing::TempDir> dir;
    std::shared_ptr<engine::KeyValueStore> store;

private:
    engine::EventToken _logToken = 0;
};

}  // namespace events_testing
