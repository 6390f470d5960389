/*
 * Gives the device tests two helpers bound to a scope: one records the engine's log messages, the
 * other owns a directory on disk. Both undo their effect in the destructor and cannot be copied,
 * so the undoing happens once.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

// Collects every log line while alive, for checks on what was (and was not) logged.
class LogCapture {
public:
    LogCapture() {
        Log::SetQuiet(true);
        _token = Log::MessageLogged().Subscribe(
            [this](const std::string& message, const std::string&, LogType type) {
                lines.push_back({message, type});
            });
    }
    ~LogCapture() {
        // The handler holds a pointer to this object, so it must be unsubscribed before the list
        // of lines is destroyed.
        Log::MessageLogged().Unsubscribe(_token);
        Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        std::string message;
        LogType type;
    };
    std::vector<Line> lines;

    bool Contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t Count(LogType type) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.type == type ? 1 : 0;
        return n;
    }

private:
    EventToken _token = 0;
};

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        // Process id and counter keep names apart between and within runs: tag "save" in process
        // 42, as the second directory made, gives "quadrelle-save-42-2".
        path = std::filesystem::temp_directory_path() /
               ("quadrelle-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored; a throw from a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

}  // namespace engine::testing
