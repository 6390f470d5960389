// The services on the paths the game takes often: one analytics event fanned out to both
// services, the exception report's payload, a pacing check, and a first launch of the services
// (objects built, analytics started, ad SDK and notifications started, asset bundles prepared,
// the game start reported) until the ad SDK is up.
// Goals: an event under 100 us (most of it the stand-ins' recording), a payload under 50 us, a
// check under 1 us, a launch under 20 ms, and the start-up data assets within 1 s of game time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/StaticState.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"
#include "game/services/IPlayerRecord.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceObjects.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/ads/DefaultInterTimeController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/reports/SlackManager.h"
#include "game/services/resources/ResourcesManager.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using bench::ScratchFolder;

class Player : public game::IPlayerRecord {
public:
    int GetLevel() const override { return 42; }
    void SetLevel(int) override {}
    int Coin() const override { return 1250; }
    int Hint() const override { return 3; }
    int Connect() const override { return 2; }
    int Pass() const override { return 1; }
    int ElapsedDays() const override { return 12; }
    std::string DeviceID() override { return "a1b2c3d4e5f60718"; }
    std::string InstallID() override { return "0f8fad5b-d9cb-469f-a165-70867728950e"; }
    std::string BBID() const override { return "bb-0042"; }
    bool HasNoAds() const override { return false; }
    bool IsTester() const override { return false; }
    engine::DateTime FirstLogin() const override { return engine::DateTime(2025, 3, 1); }
    bool Notification() const override { return true; }
    void SetNotification(bool) override {}
    void SaveUserData() override {}
};

// An engine whose stand-ins keep their records in memory, with the services' hooks filled.
struct Services {
    explicit Services(const fs::path& data) {
        engine::Log::SetQuiet(true);
        framework::StaticState::ResetAll();
        engine::Paths::SetPersistentDataPath(data);
        engine::sdk::SdkSettings settings;
        settings.ads.latency = 0.05;
        engine::sdk::Sdk::Configure(engine, settings);
        auto& context = engine.GetSystem<game::ServiceContext>();
        context.player = [this]() -> game::IPlayerRecord* { return &player; };
        context.UseGameConfig(
            {{"interstitial_freq", 60}, {"daily_unlock_level", 15}, {"is_exception_handler", 1}});
        context.SetDeviceStore(std::make_shared<framework::PlayerPrefsDataStorage>(
            std::make_shared<engine::KeyValueStore>(data / "prefs.db")));
    }
    ~Services() { engine::Log::SetQuiet(false); }

    engine::Engine engine;
    Player player;
};

void BM_CustomEventFanOut(benchmark::State& state) {
    ScratchFolder data;
    Services services(data.Path());
    for (auto _ : state) {
        game::AnalyticsManager::CustomEvent(
            "made_mistake", {{"id1", 12}, {"index1", 3}, {"mistake", 2}, {"total_mistake", 4}});
    }
}
BENCHMARK(BM_CustomEventFanOut)->Unit(benchmark::kMicrosecond);

void BM_ExceptionPayload(benchmark::State& state) {
    ScratchFolder data;
    Services services(data.Path());
    const std::string condition = "NullReferenceException: the board has no \"word\" at 3\n";
    const std::string stack(2000, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(game::SlackManager::GetExceptionSlackJson(condition, stack));
}
BENCHMARK(BM_ExceptionPayload)->Unit(benchmark::kMicrosecond);

void BM_PacingCheck(benchmark::State& state) {
    ScratchFolder data;
    Services services(data.Path());
    game::DefaultInterTimeController rule;
    rule.UpdateLastShowed();
    for (auto _ : state) benchmark::DoNotOptimize(rule.EnoughTimePassed());
}
BENCHMARK(BM_PacingCheck)->Unit(benchmark::kNanosecond);

void BM_ServicesFirstLaunch(benchmark::State& state) {
    ScratchFolder data;
    double prepareSeconds = 0;
    for (auto _ : state) {
        Services services(data.Path());
        game::ServiceObjects::Build();
        services.engine.StepFrames(1);
        game::AnalyticsManager::Init();
        game::NotificationManager::Instance()->StartNotificationServices(true);
        game::ApplovinManager::Instance()->Initialize();
        const double start = services.engine.RealNow();
        engine::Task<game::ResourcesManager::ResultData> prepared = game::ResourcesManager::Prepare();
        while (!prepared.IsDone() || !game::ApplovinManager::Instance()->IsInitialized()) {
            services.engine.StepFrames(1);
            if (prepared.IsDone() && prepareSeconds == 0) prepareSeconds = services.engine.RealNow() - start;
        }
        game::AnalyticsManager::OnGameStarted();
    }
    // Game time a new player waits for the start-up data assets (download and load).
    state.counters["prepare_game_s"] = prepareSeconds;
}
BENCHMARK(BM_ServicesFirstLaunch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
