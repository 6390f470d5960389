/*
 * Sends log lines to the engine log, with one flag gating the information lines. LogError and
 * LogSuccess go through the coloured Log, which wraps the message in tags and passes it to the
 * plain Log, where the flag is checked. Turning the flag off therefore silences errors as well.
 */
#include "framework/core/Debugger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "framework/core/StaticState.h"

namespace framework {
namespace {

bool& EnabledFlag() {
    static bool enabled = [] {
        // A static reset turns logging back on, whatever SetEnabled chose before.
        StaticState::Register([] { EnabledFlag() = true; });
        return true;
    }();
    return enabled;
}

// Clamping first keeps the result within two hex digits: 0.5 gives 127.5, which rounds to 128, or
// 80 in hex.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool Debugger::Enabled() { return EnabledFlag(); }
void Debugger::SetEnabled(bool enabled) { EnabledFlag() = enabled; }

void Debugger::Log(std::string_view message) {
    if (Enabled()) engine::Log::Info(message);
}

std::string Debugger::ColorTag(engine::Color color) {
    // Six digits and the terminating zero take 7 of the 8 bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b));
    return hex;
}

void Debugger::Log(std::string_view message, engine::Color color) {
    Log("<color=#" + ColorTag(color) + "><b>" + std::string(message) + "</b></color>");
}

void Debugger::LogError(std::string_view message) { Log(message, engine::Color{1, 0, 0, 1}); }
void Debugger::LogSuccess(std::string_view message) { Log(message, engine::Color{0, 1, 0, 1}); }
void Debugger::LogWarning(std::string_view message) { engine::Log::Warning(message); }
void Debugger::LogException(const std::exception& error) { engine::Log::Exception(error); }

}  // namespace framework
