/*
 * Gives the service tests a common ground: an engine whose SDK calls are recorded, a fake player,
 * tuning values and a device store in a temporary folder. SetUp wires these into the service
 * context, tests change the public fields or call the helpers, and the recorder and the log show
 * what the services did. Static state is reset on both sides of a test so that nothing carries
 * over to the next. Time moves when a test steps the engine, so delayed answers need explicit
 * steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/DeviceTestSupport.h"
#include "engine/files/Paths.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/WallClock.h"
#include "framework/core/StaticState.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"
#include "game/services/IPlayerRecord.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"
#include "support/EngineFixture.h"

namespace game::testing {

// A player record with plain fields, counting its saves.
class FakePlayer : public IPlayerRecord {
public:
    int level = 12;
    int coin = 250, hint = 3, connect = 2, pass = 1, days = 4;
    std::string deviceId = "a1b2c3d4e5f60718";
    std::string installId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::string bbId = "bb-0042";
    bool noAds = false;
    bool tester = false;
    engine::DateTime firstLogin{2025, 3, 1};
    bool notification = true;
    // SaveUserData only counts, so a test can check how often a save was asked for without any
    // storage.
    int saves = 0;

    int GetLevel() const override { return level; }
    // The value is stored with no range check, so a test sees exactly what the service passed in.
    void SetLevel(int value) override { level = value; }
    int Coin() const override { return coin; }
    int Hint() const override { return hint; }
    int Connect() const override { return connect; }
    int Pass() const override { return pass; }
    int ElapsedDays() const override { return days; }
    std::string DeviceID() override { return deviceId; }
    std::string InstallID() override { return installId; }
    std::string BBID() const override { return bbId; }
    bool HasNoAds() const override { return noAds; }
    bool IsTester() const override { return tester; }
    engine::DateTime FirstLogin() const override { return firstLogin; }
    bool Notification() const override { return notification; }
    void SetNotification(bool on) override { notification = on; }
    void SaveUserData() override { ++saves; }
};

// A fresh engine with every platform stand-in over an empty data folder, the services' hooks
// pointing at a fake player and a table of tuning values, and UTC as the local zone.
class ServicesFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base comes first because it makes the engine that the lines below use.
        EngineFixture::SetUp();
        framework::StaticState::ResetAll();
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        // The folder has to exist before the paths, the SDK settings and the store are pointed at
        // it.
        data = std::make_unique<engine::testing::TempDir>("services");
        engine::Paths::SetPersistentDataPath(data->path);
        sdk.dataDir = data->path;
        // Short but not zero: a request is still pending right after the call, so tests have to
        // step past the latency to see its answer.
        sdk.ads.latency = 0.1;
        sdk.ads.duration = 1.0;
        sdk.bundles.latency = 0.05;
        engine::sdk::Sdk::Configure(*engine, sdk);
        auto& context = Context();
        // The flag is read at every call, so a test can take the record away or bring it back
        // midway by changing hasRecord.
        context.player = [this]() -> IPlayerRecord* { return hasRecord ? &player : nullptr; };
        context.UseGameConfig(config);
        context.SetDeviceStore(std::make_shared<framework::PlayerPrefsDataStorage>(
            std::make_shared<engine::KeyValueStore>(data->path / "prefs.db")));
    }
    void TearDown() override {
        // The engine goes first, while the folder and the static state its systems may use still
        // exist. The folder goes last because prefs.db lives in it.
        EngineFixture::TearDown();
        framework::StaticState::ResetAll();
        engine::Paths::Reset();
        data.reset();
    }

    // Re-applies the stand-ins' settings after a test changed them.
    void Reconfigure() { engine::sdk::Sdk::Configure(*engine, sdk); }
    void SetConfig(const std::string& key, int value) {
        // An existing key is overwritten and a new one added; then the whole table is handed over
        // again so that the context works with the change.
        config[key] = value;
        Context().UseGameConfig(config);
    }

    ServiceContext& Context() { return engine->GetSystem<ServiceContext>(); }
    ServiceSettings& Settings() { return engine->GetSystem<ServiceSettings>(); }
    engine::sdk::SdkRecorder& Recorder() { return engine->GetSystem<engine::sdk::SdkRecorder>(); }
    std::vector<nlohmann::json> Calls(const std::string& service, const std::string& call) {
        return Recorder().Calls(service, call);
    }
    // The request of the last recorded call, or null.
    nlohmann::json Last(const std::string& service, const std::string& call) {
        const auto calls = Calls(service, call);
        // The result is a copy, so it outlives the local list. The recorded call must have a
        // "request" member, since reading from a const JSON value does not add one.
        return calls.empty() ? nlohmann::json() : calls.back()["request"];
    }
    void StepSeconds(double seconds) { engine->StepSeconds(seconds); }

    // Held by pointer so that TearDown decides when the folder goes, instead of the order in which
    // members are destroyed.
    std::unique_ptr<engine::testing::TempDir> data;
    // A change made after SetUp takes effect through Reconfigure, not by the assignment alone.
    engine::sdk::SdkSettings sdk;
    FakePlayer player;
    bool hasRecord = true;
    std::map<std::string, int> config = {{"interstitial_freq", 60},         {"show_interstitial_level", 5},
                                         {"show_interstitial_end_game", 1}, {"daily_unlock_level", 15},
                                         {"next_life_seconds", 1800},       {"is_exception_handler", 1}};
};

}  // namespace game::testing
