// The player record: UserManager::SaveUserData (the record to JSON, one committed key-value
// write) and the record's load at start-up (UserManager::Init over the saved text: parse, the
// quit-level check and the start-up save). Each prints the median and the 99th percentile of
// single calls. Goal: median under 0.5 ms, p99 under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/StaticState.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/player/UserManager.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/LoadingManager.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::ScratchFolder;

// A live manager with a record over a store of its own, as after start-up.
class Player {
public:
    Player() {
        engine::Log::SetQuiet(true);
        framework::StaticState::ResetAll();
        game::DeviceStore::Install(std::make_shared<engine::KeyValueStore>(_folder.File("store.sqlite3")));
        game::LoadingManager::InitCacheSystem();
        game::RemoteConfig::SetInitialData(
            std::make_shared<game::RemoteConfig::IntMap>(game::Config::InitialData1()));
        game::TimerController::Instance()->Initialize(
            engine::DateTime(2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc));
        manager = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        manager->Init("");
        manager->user->start_game_life_spent_at = game::TimerController::Now();
    }
    ~Player() {
        framework::StaticState::ResetAll();
        engine::Log::SetQuiet(false);
    }

    game::UserManager* manager = nullptr;

private:
    ScratchFolder _folder;
    engine::Engine _engine;
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void SaveUserData(benchmark::State& state) {
    Player player;
    std::vector<double> micros;
    int coins = 0;
    for (auto _ : state) {
        player.manager->user->SetCoin(++coins);
        const auto start = Clock::now();
        player.manager->SaveUserData();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    Report(state, micros);
}
BENCHMARK(SaveUserData)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void LoadUserRecord(benchmark::State& state) {
    Player player;
    player.manager->SaveUserData();
    const std::string saved = game::DeviceStore::Keys().GetString(game::UserManager::UserKey);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        player.manager->Init(saved);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    Report(state, micros);
}
BENCHMARK(LoadUserRecord)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
