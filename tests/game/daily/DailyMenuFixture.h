#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/util/DateTime.h"
#include "engine/util/WallClock.h"
#include "framework/serialization/CacheSystem.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/DailyManager.h"
#include "game/daily/PuzzleLoader.h"
#include "game/menu/MenuManager.h"
#include "game/player/UserManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/services/resources/StartupAssets.h"
#include "game/startup/DeviceStore.h"
#include "tests/game/menu/MenuFixture.h"

namespace game_test {

// The real menu on 10 April 2025 (noon UTC) for a player at the daily page's unlock level, with
// the shipped month pictures served by the bundle stand-in and, on request, rewarded ads that
// load in 0.1 s and run 1 s.
class DailyMenuFixture : public MenuFixture {
public:
    static constexpr int Year = 2025, Month = 4, Today = 10;

    void SetUp() override {
        MenuFixture::SetUp();
        Arrange();
    }
    // A fresh engine over its own data folder, on the same day with the same stand-ins.
    void FreshEngine(const std::string& name) {
        MenuFixture::FreshEngine(name);
        Arrange();
    }
    // Stops the engine as a kill would and starts it again over the same data folder: the saved
    // records stay, everything in memory is gone.
    void Relaunch() {
        const std::filesystem::path data = engine::Paths::PersistentDataPath();
        StopEngine();
        StartEngine(data);
        Prepare();
        Arrange();
    }

    // The player record as stored, or a new one.
    game::UserManager* LoadUser() {
        return MakeUser(game::DeviceStore::Keys().GetString(game::UserManager::UserKey));
    }
    // Loads the pictures of the given month as start-up would; false when it is not there.
    bool LoadPicture(engine::DateTime month) {
        PrepareResources();
        engine::Task<game::PuzzleLoader::Entry> loaded = game::PuzzleLoader::Load(month, engine::CancellationToken());
        StepUntilDone(loaded);
        return loaded.IsDone() && loaded.Result() != nullptr;
    }
    // Every month of the picture table, as start-up loads them; the number loaded.
    std::size_t LoadAllPictures() {
        PrepareResources();
        engine::Task<> loaded = game::PuzzleLoader::LoadAllPuzzles(engine::CancellationToken());
        StepUntilDone(loaded);
        return game::PuzzleLoader::Keys().size();
    }
    // A started ad manager whose rewarded ad is ready.
    game::ApplovinManager* ReadyAds() {
        game::DeploymentSettings deployment;
        deployment.adSdkKey = "sdk-key";
        deployment.interstitialUnit = "inter0000000001";
        deployment.rewardedUnit = "rewarded0000001";
        engine->GetSystem<game::ServiceSettings>().Set(deployment);
        game::ApplovinManager* ads = MakeAds();
        Frames(1);
        ads->Initialize();
        Seconds(0.5);
        return ads;
    }
    // Days of this month recorded won before the menu starts.
    static void Won(std::initializer_list<int> days) {
        auto records = framework::CacheSystem::Read<game::DailyChallengesPrefs>();
        for (int day : days) records->Add(engine::DateTime(Year, Month, day), game::DailyChallengeState::Completed);
    }
    game::DailyManager* Page() const { return engine->FindObjectOfType<game::DailyManager>(true); }

    template <typename T>
    void StepUntilDone(engine::Task<T>& task) {
        for (int i = 0; i < 600 && !task.IsDone(); ++i) Frames(1);
    }

private:
    // The start-up data assets, the picture table among them.
    void PrepareResources() {
        auto* object = ::engine::GameObject::Create("ResourcesManager");
        ::engine::DontDestroyOnLoad(object);
        game::StartupAssets::Apply(*object->AddComponent<game::ResourcesManager>());
        Frames(1);
        engine::Task<game::ResourcesManager::ResultData> prepared = game::ResourcesManager::Prepare();
        StepUntilDone(prepared);
    }
    void Arrange() {
        engine::WallClock::Set(engine::DateTime(Year, Month, Today, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::sdk::SdkSettings sdk;
        sdk.dataDir = engine::Paths::PersistentDataPath();
        sdk.bundles.directory = (ProjectRoot() / "assets" / "bundles").string();
        sdk.bundles.latency = 0;
        sdk.bundles.speed = 1e9;
        sdk.ads.latency = 0.1;
        sdk.ads.duration = 1.0;
        engine::sdk::Sdk::Configure(*engine, sdk);
        // The dark look is offered at this level; these tests are about the daily page.
        framework::CacheSystem::DataStorage().Write<std::int32_t>(game::MenuManager::ShowedDarkModeKey, 1);
    }
    static std::filesystem::path ProjectRoot() {
        // QUADRELLE_TEST_DATA is <root>/tests/data.
        return std::filesystem::path(QUADRELLE_TEST_DATA).parent_path().parent_path();
    }
};

}  // namespace game_test
