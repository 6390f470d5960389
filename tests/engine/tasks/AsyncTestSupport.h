#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// Counts live instances: a Guard inside a coroutine shows whether its frame still exists.
class Guard {
public:
    explicit Guard(int& live) : _live(live) { ++_live; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { --_live; }

private:
    int& _live;
};

struct LoggedLine {
    std::string message;
    LogType type;
};

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture()
        : _subscription(Log::MessageLogged(),
                        [this](const std::string& message, const std::string&, LogType type) {
                            lines.push_back({message, type});
                        }) {}

    int Count(LogType type) const {
        int count = 0;
        for (const auto& line : lines) count += line.type == type ? 1 : 0;
        return count;
    }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<LoggedLine> lines;

private:
    ScopedSubscription<const std::string&, const std::string&, LogType> _subscription;
};

// A fresh engine on the stepped clock per test, with the log captured and kept off stderr.
class AsyncTest : public ::testing::Test {
protected:
    AsyncTest() {
        Log::ResetForTests();
        Log::SetQuiet(true);
        log = std::make_unique<LogCapture>();
    }
    ~AsyncTest() override {
        engine.reset();
        log.reset();
        Log::SetQuiet(false);
    }

    void RestartEngine() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }

    // Steps 1/60 s frames until done() holds; the number of frames it took, or -1 past the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            engine->StepFrames(1);
        }
        return -1;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<LogCapture> log;
};

}  // namespace engine::testing
