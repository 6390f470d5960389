/*
 * Plays vibration presets through a static service and reads the log to see who answered. The
 * service starts with a dummy that logs each preset; once a VibrationManager is installed the
 * calls go there, and when that object is destroyed the dummy answers again. Both are driven by
 * one table of presets. The enabled switch silences the manager but not the dummy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/StaticState.h"
#include "framework/services/VibrationManager.h"
#include "framework/services/VibrationService.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

class VibrationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Leaves the service without an installed manager, which the tests here rely on as their
        // starting point.
        StaticState::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
};

// Pairs a call with the word expected at the end of its log line, for the dummy and the manager
// alike. A preset missing here is tested for neither.
const std::vector<std::pair<const char*, std::function<void(IVibrationService&)>>> Presets = {
    {"Selection", [](IVibrationService& s) { s.Selection(); }},
    {"Success", [](IVibrationService& s) { s.Success(); }},
    {"Warning", [](IVibrationService& s) { s.Warning(); }},
    {"Failure", [](IVibrationService& s) { s.Failure(); }},
    {"LightImpact", [](IVibrationService& s) { s.LightImpact(); }},
    {"MediumImpact", [](IVibrationService& s) { s.MediumImpact(); }},
    {"HeavyImpact", [](IVibrationService& s) { s.HeavyImpact(); }},
    {"RigidImpact", [](IVibrationService& s) { s.RigidImpact(); }},
    {"SoftImpact", [](IVibrationService& s) { s.SoftImpact(); }},
};

TEST_F(VibrationTest, TheDummyLogsEveryPresetWhateverTheSwitchSays) {
    EXPECT_FALSE(VibrationService::IsEnabled());
    VibrationService::SetIsEnabled(true);
    EXPECT_TRUE(VibrationService::IsEnabled()) << "stored";
    // Switched off again before the loop, so the lines logged there show that the dummy stores the
    // switch without obeying it.
    VibrationService::SetIsEnabled(false);
    for (const auto& [name, play] : Presets) {
        SCOPED_TRACE(name);
        play(VibrationService::Current());
        EXPECT_TRUE(Logged(engine::LogType::Info, std::string("Dummy Vibration ") + name));
    }
}

TEST_F(VibrationTest, TheManagerPlaysTheSamePresetOnlyWhileEnabled) {
    auto* manager = engine::GameObject::Create("Haptics")->AddComponent<VibrationManager>();
    VibrationService::Initialize(manager);
    EXPECT_TRUE(VibrationService::IsEnabled());
    for (const auto& [name, play] : Presets) {
        SCOPED_TRACE(name);
        play(VibrationService::Current());
        EXPECT_TRUE(Logged(engine::LogType::Info, std::string("haptic ") + name));
    }
    VibrationService::SetIsEnabled(false);
    // The first round has logged these same names, so the log must be empty before the silent
    // round.
    logs.clear();
    for (const auto& [name, play] : Presets) play(VibrationService::Current());
    EXPECT_TRUE(logs.empty());
    // The test never moves the object, so the manager must have put it into the persistent scene
    // itself.
    EXPECT_EQ(manager->GetGameObject().GetScene(), &engine->PersistentScene()) << "it survives scene loads";
}

TEST_F(VibrationTest, AGoneManagerFallsBackToTheDummy) {
    auto* manager = engine::GameObject::Create("Haptics")->AddComponent<VibrationManager>();
    VibrationService::Initialize(manager);
    VibrationService::Initialize(static_cast<IVibrationService*>(nullptr));
    EXPECT_EQ(&VibrationService::Current(), static_cast<IVibrationService*>(manager)) << "none is ignored";
    // Nobody resets the service here; Current has to see that its manager is gone.
    engine::DestroyImmediate(&manager->GetGameObject());
    VibrationService::Current().Selection();
    EXPECT_TRUE(Logged(engine::LogType::Info, "Dummy Vibration Selection"));
}

}  // namespace
