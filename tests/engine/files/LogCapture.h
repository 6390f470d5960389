/*
 * Subscribes to the log's message event on construction and unsubscribes on destruction. Each
 * message in between is stored with its type, in order, for a test to count or read afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

// Records every log line while it lives and keeps them off stderr.
class LogCapture {
public:
    struct Line {
        engine::LogType type;
        std::string message;
    };

    LogCapture() {
        engine::Log::SetQuiet(true);
        _token = engine::Log::MessageLogged().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                _lines.push_back({type, message});
            });
    }
    ~LogCapture() {
        engine::Log::MessageLogged().Unsubscribe(_token);
        engine::Log::SetQuiet(false);
    }
    // The subscribed callback holds this object's address, and a copy would unsubscribe the same
    // token a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines of the type that contain `part`.
    int Count(engine::LogType type, const std::string& part = {}) const {
        // An empty part is found in any message, so leaving it out counts all lines of the type.
        int count = 0;
        for (const auto& line : _lines) {
            if (line.type == type && line.message.find(part) != std::string::npos) ++count;
        }
        return count;
    }
    const std::vector<Line>& Lines() const { return _lines; }

private:
    engine::EventToken _token = 0;
    std::vector<Line> _lines;
};

}  // namespace test
