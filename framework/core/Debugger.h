#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace framework {

// The logging facade. Information lines (plain and coloured) go out only while Enabled;
// warnings and exceptions always do. LogError stays an information line in red rich text,
// so it never reaches the exception hook.
class Debugger {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static void Log(std::string_view message);
    // "<color=#RRGGBB><b>message</b></color>", each channel clamped to 0..1.
    static void Log(std::string_view message, engine::Color color);
    static void LogError(std::string_view message);
    static void LogSuccess(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogException(const std::exception& error);

    static std::string ColorTag(engine::Color color);
};

}  // namespace framework
