#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

// The application log. Every line goes to stderr and raises MessageLogged, which the game's
// exception hook listens to. A log written from inside a MessageLogged handler goes to stderr
// only, so handlers never re-enter.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // (message, stack text which may be empty, type)
    static Event<const std::string&, const std::string&, LogType>& MessageLogged();

    // Silences stderr (tests that provoke errors on purpose); MessageLogged still fires.
    static void SetQuiet(bool quiet);
    static void ResetForTests();
};

}  // namespace engine
