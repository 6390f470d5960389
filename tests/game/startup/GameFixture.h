#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/files/TempFolder.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/cloud/IRemoteConfig.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/Randomness.h"
#include "engine/util/WallClock.h"
#include "framework/core/StaticState.h"
#include "game/scenes/Scenes.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/LoadingManager.h"

namespace game_test {

// The small default files the tests run on (three levels, four groups, a short store).
inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "config" / "data" / "assets";
}

// Remote configuration as a test sets it: values by key, a fetch that answers or throws.
class FakeRemoteConfig final : public engine::sdk::IRemoteConfig {
public:
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> defaults;
    bool throwOnFetch = false;
    bool activated = false;
    mutable std::vector<std::string> asked;

    void SetDefaults(std::map<std::string, std::string> texts, std::function<void()> done) override {
        defaults = std::move(texts);
        done();
    }
    void Fetch(double, std::function<void(const engine::sdk::FetchResult&)> done) override {
        if (throwOnFetch) throw std::runtime_error("the backend refused the fetch");
        done({true, engine::sdk::FetchStatus::Success, ""});
    }
    void Activate(std::function<void(bool)> done) override {
        activated = true;
        done(true);
    }
    std::string GetValue(std::string_view key) const override {
        asked.emplace_back(key);
        if (auto found = values.find(std::string(key)); found != values.end()) return found->second;
        if (auto found = defaults.find(std::string(key)); found != defaults.end()) return found->second;
        return {};
    }
    std::vector<std::string> Keys() const override { return {}; }
    engine::sdk::FetchStatus LastFetchStatus() const override { return engine::sdk::FetchStatus::Success; }
};

// A fresh engine on the stepped clock, an empty data folder with its own store and settings
// cache, the fixture defaults and every static holder reset, for each test; the log is captured.
class GameFixture : public ::testing::Test {
public:
    void SetUp() override { StartEngine(folder.Path()); }
    void TearDown() override { StopEngine(); }

    // A fresh engine and store over the data folder, every static holder reset.
    void StartEngine(const std::filesystem::path& data) {
        framework::StaticState::ResetAll();
        engine::Log::ResetForTests();
        engine::Log::SetQuiet(true);
        logs.clear();
        engine::Paths::SetPersistentDataPath(data);
        engine::Paths::SetStreamingAssetsPath(FixtureAssets());
        engine = std::make_unique<engine::Engine>();
        engine::Log::MessageLogged().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                logs.push_back({type, message});
            });
        engine->GetSystem<engine::device::Reachability>().Force(engine::device::NetworkReachability::Local);
        engine::Files::CreateDirectories(data);
        store = std::make_shared<engine::KeyValueStore>(data / "store.sqlite3");
        game::DeviceStore::Install(store);
        game::LoadingManager::InitCacheSystem();
    }
    void StopEngine() {
        engine.reset();
        framework::StaticState::ResetAll();
        store.reset();
        engine::Paths::Reset();
        engine::WallClock::Reset();
        engine::LocalTimeZone::Reset();
        engine::Randomness::Reset();
        engine::Log::ResetForTests();
        engine::Log::SetQuiet(false);
    }

    bool Logged(const std::string& fragment) const { return CountLogged(fragment) > 0; }
    int CountLogged(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : logs) count += line.message.find(fragment) != std::string::npos;
        return count;
    }
    std::string AllLogs() const {
        std::string all;
        for (const auto& line : logs) all += line.message + "\n";
        return all;
    }

    // A folder of <key>.json files for the remote-configuration stand-in.
    std::filesystem::path RemoteFolder(const std::map<std::string, std::string>& blobs) {
        const auto dir = engine::Paths::PersistentDataPath() / "remote";
        for (const auto& [key, text] : blobs) engine::Files::WriteAllText(dir / (key + ".json"), text);
        engine::Files::CreateDirectories(dir);
        return dir;
    }

    game::LoadingManager* Manager() const { return engine->FindObjectOfType<game::LoadingManager>(true); }
    std::string ActiveScene() const { return engine->Scenes().ActiveSceneName(); }

    // Builds the loading scene, lets `before` adjust it, and steps until the loading screen has
    // faded out over the first scene, or `seconds` of game time passed; true when it faded out.
    bool RunStartup(double seconds = 20, const std::function<void()>& before = {}) {
        game::RegisterScenes(engine->Scenes());
        engine->Scenes().LoadScene("Loading");
        if (before) before();
        return StepUntilFaded(seconds);
    }
    bool StepUntilFaded(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            engine->StepFrames(1);
            if (game::LoadingManager* manager = Manager(); manager && manager->IsFadedOut()) return true;
        }
        return false;
    }

    struct Line {
        engine::LogType type;
        std::string message;
    };
    test::TempFolder folder;
    std::shared_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::vector<Line> logs;
};

}  // namespace game_test
