// Live events. Goals: preparing and merging 20 events over a 200 KB saved table under 10 ms; one
// mission step saving a four-event table under 1 ms (median).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/StaticState.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "game/config/ShortKeysManager.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEventsData.h"
#include "game/events/missions/BaseMission.h"
#include "game/events/missions/IGameEventDataHasMissions.h"
#include "ScratchFolder.h"

namespace {

using framework::JsonEditableData;

// Each benchmark starts from nothing: a table cached by the one before would be the one measured.
void UseStore(bench::ScratchFolder& folder) {
    framework::StaticState::ResetAll();
    auto store = std::make_shared<engine::KeyValueStore>(folder.File("store.sqlite3"));
    framework::CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
                                       std::make_shared<framework::AppPrefsDataStorage>(store));
}

// A saved state of about the given size.
JsonEditableData SavedState(const std::string& id, std::size_t bytes) {
    JsonEditableData state;
    state.AddNumber("Progress", static_cast<std::int32_t>(7)).AddString(game::ShortKeysManager::ToShort("ID"), id);
    // Kinds keep nested state as text inside the state, which is what makes a table large.
    state.AddString("Lu", std::string(bytes, 'x'));
    return state;
}

void Schedule(int events, const std::string& id) {
    JsonEditableData schedule, eventData, definitions;
    for (int i = 0; i < events; ++i) {
        const std::string name = "event_" + std::to_string(i);
        JsonEditableData fresh(R"({"Progress": 0})");
        fresh.AddString(game::ShortKeysManager::ToShort("ID"), id);
        JsonEditableData entry;
        entry.AddNumber("StartLevel", static_cast<std::int32_t>(1));
        // As start-up does: the saved state, when there is one, with the run id.
        std::optional<JsonEditableData> saved = game::PlayerData::Events().GetPlayerCacheData(name);
        if (saved) saved->AddString(game::ShortKeysManager::ToShort("ID"), id);
        entry.AddObject("PlayerData", saved ? *saved : fresh);
        entry.AddJSONStringAsObject("Period", R"({"News":"2026-03-01T00:00:00Z","Start":"2026-03-01T00:00:00Z","End":"2026-03-10T00:00:00Z"})");
        schedule.AddObject(name, entry);
        eventData.AddJSONStringAsObject(name, "{\"type\": 0, \"Priority\": " + std::to_string(20 - i) + "}");
        JsonEditableData definition;
        definition.AddObject("PlayerData", fresh);
        definitions.AddObject(name, definition);
    }
    game::PlayerData::Events().Initialize(std::move(schedule), std::move(eventData), std::move(definitions));
}

// As at a launch: the saved table read anew from the store, then start-up's preparation and the
// merge. Argument 0: the same run, every state carried over; 1: a new run, every state replaced.
void PrepareAndMerge20Events(benchmark::State& state) {
    const bool newRun = state.range(0) == 1;
    bench::ScratchFolder folder;
    UseStore(folder);
    auto table = framework::CacheSystem::Read<game::PlayerEventsData>();
    for (int i = 0; i < 20; ++i) table->Add("event_" + std::to_string(i), SavedState("run-1", 10 * 1024));
    std::size_t bytes = 0;
    for (const auto& [name, text] : table->Items()) bytes += text.size();
    const std::string saved = framework::CacheSystem::GetJson<game::PlayerEventsData>();
    table.reset();
    for (auto _ : state) {
        state.PauseTiming();
        framework::CacheSystem::Save<game::PlayerEventsData>(saved);
        framework::CacheSystem::Reset();
        state.ResumeTiming();
        Schedule(20, newRun ? "run-2" : "run-1");
    }
    state.counters["table_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PrepareAndMerge20Events)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class Owner : public game::IGameEventDataHasMissions {
public:
    explicit Owner(std::string name) : _name(std::move(name)), _state(*game::PlayerData::Events().GetPlayerCacheData(_name)) {}
    JsonEditableData& PlayerEventData() override { return _state; }
    std::vector<JsonEditableData>& Missions() override { return _missions; }
    int Level() override { return 1; }
    void UpdateData() override { game::PlayerData::Events().UpdatePlayerData(_name, _state); }
    bool GetVIP() const override { return false; }

private:
    std::string _name;
    JsonEditableData _state;
    std::vector<JsonEditableData> _missions;
};

void MissionStepSavesAFourEventTable(benchmark::State& state) {
    bench::ScratchFolder folder;
    UseStore(folder);
    auto table = framework::CacheSystem::Read<game::PlayerEventsData>();
    for (int i = 0; i < 4; ++i) table->Add("event_" + std::to_string(i), SavedState("run-1", 2 * 1024));
    Schedule(4, "run-1");
    Owner owner("event_0");
    std::shared_ptr<game::BaseMission> mission =
        game::BaseMission::JsonFamily().Read(engine::json::Value::parse(R"({"type": 3, "Co": 1000000000})"));
    owner.Missions().push_back(game::BaseMission::GetDefaultData());
    mission->Initialize(0, owner.Missions()[0], &owner, nullptr);
    int progress = 0;
    for (auto _ : state) mission->UpdateMissionProgress(++progress, game::EventProgressState::Empty);
    mission->Ended();
    state.counters["table_bytes"] =
        static_cast<double>(framework::CacheSystem::GetJson<game::PlayerEventsData>().size());
}
BENCHMARK(MissionStepSavesAFourEventTable)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
