#pragma once

#include "engine/device/Haptics.h"
#include "engine/scene/Component.h"
#include "framework/services/IVibrationService.h"

namespace framework {

// Plays the presets through the device's haptics while enabled. Survives scene loads (its object
// is made a root when it is not one).
class VibrationManager : public engine::Component, public IVibrationService {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
    void Selection() override { Play(engine::device::HapticPattern::Selection); }
    void Success() override { Play(engine::device::HapticPattern::Success); }
    void Warning() override { Play(engine::device::HapticPattern::Warning); }
    void Failure() override { Play(engine::device::HapticPattern::Failure); }
    void LightImpact() override { Play(engine::device::HapticPattern::LightImpact); }
    void MediumImpact() override { Play(engine::device::HapticPattern::MediumImpact); }
    void HeavyImpact() override { Play(engine::device::HapticPattern::HeavyImpact); }
    void RigidImpact() override { Play(engine::device::HapticPattern::RigidImpact); }
    void SoftImpact() override { Play(engine::device::HapticPattern::SoftImpact); }

protected:
    void Awake() override;

private:
    void Play(engine::device::HapticPattern pattern);
    bool _isEnabled = true;
};

}  // namespace framework
