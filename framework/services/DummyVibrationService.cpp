/*
 * Turns each preset name into one debug log line and touches no device.
 */
#include "framework/services/DummyVibrationService.h"

#include <string>

#include "framework/core/Debugger.h"

namespace framework {

void DummyVibrationService::Log(std::string_view preset) {
    Debugger::Log("Dummy Vibration " + std::string(preset));
}

}  // namespace framework
