/*
 * Lets callers ask for a vibration by preset without knowing whether a device or a logger answers.
 */
#pragma once

namespace framework {

// Nine preset vibration patterns behind an on/off switch.
class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    // The starting value is up to the implementation: VibrationManager begins on, the dummy off.
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Presets return nothing, so a caller gets no sign that the switch suppressed one.
    virtual void Selection() = 0;
    virtual void Success() = 0;
    virtual void Warning() = 0;
    virtual void Failure() = 0;
    virtual void LightImpact() = 0;
    virtual void MediumImpact() = 0;
    virtual void HeavyImpact() = 0;
    virtual void RigidImpact() = 0;
    virtual void SoftImpact() = 0;
};

}  // namespace framework
