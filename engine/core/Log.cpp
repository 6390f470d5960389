/*
 * Prints log lines to stderr and passes them to the subscribers of one process-wide event. The
 * severity helpers all funnel into Write, which prints first and raises afterwards, steered by the
 * two flags kept beside the event in State.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    Event<const std::string&, const std::string&, LogType> messageLogged;
    bool insideHandler = false;
    bool quiet = false;
};

LogState& State() {
    // Built on first use, so logging works even from another static object's constructor.
    static LogState state;
    return state;
}

const char* Label(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "log";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Exception(const std::exception& error, std::string_view context) {
    std::string message = context.empty() ? std::string(error.what()) : std::string(context) + ": " + error.what();
    Write(LogType::Exception, message);
}

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
    auto& state = State();
    if (!state.quiet) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
    }
    if (state.insideHandler) return;
    state.insideHandler = true;
    // Catching here keeps a handler's std::exception away from the code that logged and lets
    // insideHandler be cleared, without which later messages would reach no subscriber.
    try {
        state.messageLogged.Raise(std::string(message), std::string(stack), type);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[exception] log handler failed: %s\n", e.what());
    }
    state.insideHandler = false;
}

Event<const std::string&, const std::string&, LogType>& Log::MessageLogged() { return State().messageLogged; }

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::ResetForTests() {
    // The quiet flag is left as it was.
    State().messageLogged.Clear();
    State().insideHandler = false;
}

}  // namespace engine
