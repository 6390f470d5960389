#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/device/DeviceTestSupport.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/common/SdkSettings.h"
#include "support/EngineFixture.h"

namespace engine::sdk::testing {

// A fresh engine and an empty data folder per test; records go to <data>/sdk.
class SdkFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = std::make_unique<engine::testing::TempDir>("sdk");
        settings.dataDir = data->path;
        Recorder().SetDirectory(data->path / "sdk");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        data.reset();
    }

    // A new engine (a restart) over the same data folder.
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>();
        Recorder().SetDirectory(data->path / "sdk");
    }

    SdkRecorder& Recorder() { return engine->GetSystem<SdkRecorder>(); }

    // Steps 1-ms frames while a server thread works, until the condition holds.
    template <typename Condition>
    bool PumpUntil(Condition done, int frames = 20000) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine->Step(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::unique_ptr<engine::testing::TempDir> data;
    SdkSettings settings;
};

}  // namespace engine::sdk::testing
