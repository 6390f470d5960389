#pragma once

#include <string_view>

#include "framework/services/IVibrationService.h"

namespace framework {

// Stands in until the player manager installs the real one: every preset logs, whatever the
// switch says; the switch is only stored.
class DummyVibrationService final : public IVibrationService {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
    void Selection() override { Log("Selection"); }
    void Success() override { Log("Success"); }
    void Warning() override { Log("Warning"); }
    void Failure() override { Log("Failure"); }
    void LightImpact() override { Log("LightImpact"); }
    void MediumImpact() override { Log("MediumImpact"); }
    void HeavyImpact() override { Log("HeavyImpact"); }
    void RigidImpact() override { Log("RigidImpact"); }
    void SoftImpact() override { Log("SoftImpact"); }

private:
    static void Log(std::string_view preset);
    bool _isEnabled = false;
};

}  // namespace framework
