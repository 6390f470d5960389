/*
 * Puts the testers' tools into the developer options panel and carries them out. Register makes
 * one DebugOptions that the callbacks share, so the level set through one entry is the level
 * another entry jumps to. Jumping and wiping both hide the panel and kill the tweens first; then
 * one loads the menu scene and the other empties the stores and quits.
 */
#include "game/services/debug/DebugOptions.h"

#include <memory>

#include "engine/device/Application.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "engine/tween/Tweens.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/services/ServiceContext.h"

namespace game {
namespace {

using framework::Debugger;

engine::sdk::DeveloperOptions& Panel() {
    return engine::Engine::Current().GetSystem<engine::sdk::DeveloperOptions>();
}

}  // namespace

DebugOptions::DebugOptions() : _customDate(engine::WallClock::Now()) {}

bool DebugOptions::Register(engine::sdk::DeveloperOptions& panel) {
    if (!panel.Enabled()) return false;
    // The panel's entries own the container, so it lives as long as they do.
    auto options = std::make_shared<DebugOptions>();
    // The range 0 to MaxLevel is handed to the panel; SetLevelNo itself does not check it. The
    // value starts at 1.
    panel.AddInt(
        "LevelNo", "Level", 0, MaxLevel, [options] { return options->LevelNo(); },
        [options](int level) { options->SetLevelNo(level); });
    panel.AddButton("GotoLevel", "Level", [options] { options->GotoLevel(); });
    panel.AddButton("ResetAllGame", "Game", [options] { options->ResetAllGame(); });
    panel.AddText(
        "Date", "Date", [options] { return options->Date(); },
        [options](const std::string& text) { options->SetDate(text); });
    panel.AddButton("ShowDebugger", "Ads", [options] { options->ShowDebugger(); });
    return true;
}

void DebugOptions::GotoLevel() {
    Panel().Hide();
    Debugger::Log("Going to Level " + std::to_string(_myRangeProperty));
    if (IPlayerRecord* user = ServiceContext::Current().Player()) {
        user->SetLevel(_myRangeProperty);
    } else {
        Debugger::LogWarning("GotoLevel: there is no player record; the level is not stored");
    }
    // Tweens are stopped before the scene change so that none is still driving objects of the
    // scene being left.
    engine::tween::KillAll();
    // A load that throws is only logged, and the level stored above stays stored.
    try {
        (void)engine::Engine::Current().Scenes().LoadSceneAsync("Scenes/Menu");
    } catch (const std::exception& e) {
        Debugger::LogWarning(std::string("GotoLevel: ") + e.what());
    }
}

void DebugOptions::ResetAllGame() {
    Panel().Hide();
    Debugger::Log("Deleting every key of the key-value store; the game ends and starts fresh next time");
    engine::tween::KillAll();
    for (framework::IDataStorage* store :
         {&ServiceContext::Current().DeviceStore(), &framework::CacheSystem::DataStorage()}) {
        store->DeleteAll();
        // Nothing written on the way out may bring an old value back.
        store->SetCanSaved(false);
    }
    framework::CacheSystem::Reset();
    engine::Application::Quit();
}

std::string DebugOptions::Date() const {
    return engine::DateTimeFormat::Format(_customDate, "yyyy-MM-dd");
}

void DebugOptions::SetDate(const std::string& text) {
    // "2024-05-01" is stored and reads back the same, while "soon" changes nothing and the warning
    // shows the date that was kept.
    if (const auto date = engine::DateTimeFormat::Parse(text)) {
        _customDate = *date;
    } else {
        Debugger::LogWarning("Date: \"" + text + "\" is not a date; it stays " + Date());
    }
}

void DebugOptions::ShowDebugger() {
    engine::Engine::Current().GetSystem<engine::sdk::AdMediation>().ShowMediationDebugger();
}

}  // namespace game
