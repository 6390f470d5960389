/*
 * Passes presets to the engine's haptics system, checking the switch on each request, so one made
 * while disabled is dropped, not queued.
 */
#include "framework/services/VibrationManager.h"

#include "engine/loop/Engine.h"

namespace framework {

void VibrationManager::Awake() {
    engine::DontDestroyOnLoad(&GetGameObject());
}

void VibrationManager::Play(engine::device::HapticPattern pattern) {
    if (_isEnabled) engine::Engine::Current().GetSystem<engine::device::Haptics>().Play(pattern);
}

}  // namespace framework
