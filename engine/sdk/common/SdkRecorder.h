#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/EngineSystem.h"

namespace engine::sdk {

// What every stand-in was asked and what it answered, appended as JSON lines to
// <data>/sdk/<service>.jsonl and kept in memory for tests. Secrets, tokens, receipts and
// signatures are masked before anything is kept.
class SdkRecorder final : public EngineSystem {
public:
    explicit SdkRecorder(Engine& engine);

    // Where the .jsonl files go; "" keeps the records in memory only.
    void SetDirectory(std::filesystem::path directory);
    const std::filesystem::path& Directory() const { return _directory; }

    // One line: {"frame", "time" (UTC), "call", "request", "answer"}.
    void Record(std::string_view service, std::string_view call, const nlohmann::json& request,
                const nlohmann::json& answer = nullptr);

    // The masked lines of one service, oldest first.
    const std::vector<nlohmann::json>& Entries(std::string_view service) const;
    // Calls of one service with this name.
    std::vector<nlohmann::json> Calls(std::string_view service, std::string_view call) const;

    // A copy with every text or structure named like a secret replaced by "***" (figures and empty texts stay).
    static nlohmann::json Masked(const nlohmann::json& value);
    static bool IsSecretName(std::string_view name);
    // Whether a value under this name is hidden in logs and records: text or structure under a secret name.
    static bool IsSecretValue(std::string_view name, const nlohmann::json& value);

    // Records kept in memory per service; older ones are dropped from memory, never from the file.
    static constexpr std::size_t MemoryLimit = 1000;

private:
    Engine& _engine;
    std::filesystem::path _directory;
    std::map<std::string, std::vector<nlohmann::json>, std::less<>> _entries;
    // One open file a service: opening and closing one for every line was a good part of start-up.
    std::map<std::string, std::ofstream, std::less<>> _files;
    bool _writeFailed = false;
};

}  // namespace engine::sdk
