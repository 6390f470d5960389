/*
 * Gives each test a new engine and a record of its log lines, and resets the global random source,
 * clocks and log afterwards so that one test's settings do not reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/Randomness.h"
#include "engine/util/WallClock.h"

namespace testing_support {

// A fresh engine on the stepped clock for every test, with the log captured.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetForTests();
        engine::Log::SetQuiet(true);
        engine = std::make_unique<engine::Engine>();
        // Subscribed after the engine is built, so lines logged by its constructor are not in
        // logs.
        engine::Log::MessageLogged().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            logs.push_back({type, message});
        });
    }
    void TearDown() override {
        // The engine goes first, while the global state is still as the test set it.
        engine.reset();
        engine::Randomness::Reset();
        engine::WallClock::Reset();
        engine::LocalTimeZone::Reset();
        engine::Log::ResetForTests();
        engine::Log::SetQuiet(false);
    }

    // The type must match exactly, but the fragment may stand anywhere in the message.
    bool Logged(engine::LogType type, const std::string& fragment) const {
        for (const auto& [t, m] : logs) {
            if (t == type && m.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    struct Line {
        engine::LogType type;
        std::string message;
    };
    std::unique_ptr<engine::Engine> engine;
    std::vector<Line> logs;
};

}  // namespace testing_support
