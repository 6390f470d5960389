/*
 * Keeps a masked log of what services were asked and what they answered. Record builds one JSON
 * line per call, runs request and answer through Masked, adds the line to the service's list in
 * memory and then appends it to that service's file when a directory is set. Entries and Calls
 * read only the list in memory, so they work with no directory and after a failed write. Masking
 * comes before both stores, so neither holds the unmasked request.
 */
#include "engine/sdk/common/SdkRecorder.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/WallClock.h"

namespace engine::sdk {

SdkRecorder::SdkRecorder(Engine& engine) : _engine(engine) {}

void SdkRecorder::SetDirectory(std::filesystem::path directory) {
    _directory = std::move(directory);
    // Destroying the streams closes the old files; the next Record opens new ones under the new
    // directory. Entries in memory stay, and file writing gets a fresh try after an earlier
    // failure.
    _files.clear();
    _writeFailed = false;
}

bool SdkRecorder::IsSecretName(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values, so each char goes in as unsigned char; bytes
    // above 127 can be negative as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view secret :
         {"token", "secret", "signature", "password", "receipt", "sdkkey", "apikey"}) {
        // A match anywhere in the name counts: "AuthToken" becomes "authtoken", which contains
        // "token".
        if (lower.find(secret) != std::string::npos) return true;
    }
    return false;
}

bool SdkRecorder::IsSecretValue(std::string_view name, const nlohmann::json& value) {
    // A count such as "total_token" is a figure, not a credential; nothing empty needs hiding.
    if (value.is_null() || value.is_number() || value.is_boolean()) return false;
    if (value.is_string() && value.get_ref<const std::string&>().empty()) return false;
    return IsSecretName(name);
}

nlohmann::json SdkRecorder::Masked(const nlohmann::json& value) {
    // Items of an array have no name of their own and are masked by what they contain. A list
    // under a secret name, as in {"tokens": ["a"]}, never gets here, because its parent object
    // replaces the whole list.
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(Masked(item));
        return out;
    }
    if (!value.is_object()) return value;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, member] : value.items()) {
        // The name is tested before descending, so a secret object is replaced whole: {"receipt":
        // {"id": 1}, "count": 2} becomes {"receipt": "***", "count": 2}.
        out[key] = IsSecretValue(key, member) ? nlohmann::json("***") : Masked(member);
    }
    return out;
}

void SdkRecorder::Record(std::string_view service, std::string_view call, const nlohmann::json& request,
                         const nlohmann::json& answer) {
    nlohmann::json line = {
        {"frame", _engine.GetFrameTime().frameCount},
        {"time", DateTimeFormat::Format(WallClock::UtcNow(), "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'FFF'Z'")},
        {"call", call},
        {"request", Masked(request)},
        {"answer", Masked(answer)},
    };
    auto& entries = _entries[std::string(service)];
    // Erasing before adding keeps the list at MemoryLimit at most. The list is the one Entries
    // returns by reference, so a caller that holds it across a Record sees it change.
    if (entries.size() >= MemoryLimit) entries.erase(entries.begin());
    entries.push_back(line);
    if (_directory.empty() || _writeFailed) return;

    auto file = _files.find(service);
    if (file == _files.end()) {
        // The error is not read here: if the folder cannot be made, the stream fails to open and
        // the check after the write reports it. Append mode keeps the lines of earlier runs.
        std::error_code error;
        std::filesystem::create_directories(_directory, error);
        file = _files.emplace(std::string(service), std::ofstream(_directory / (std::string(service) + ".jsonl"),
                                                                  std::ios::app | std::ios::binary))
                   .first;
    }
    std::ofstream& out = file->second;
    // Flushed line by line, so the file is whole for anyone reading it while the game runs.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!out) {
        _writeFailed = true;  // one log line, not one per call
        Log::Warning("sdk records cannot be written to " + _directory.string() + "; keeping them in memory");
    }
}

const std::vector<nlohmann::json>& SdkRecorder::Entries(std::string_view service) const {
    // Static, so the returned reference stays valid for a service that has recorded nothing.
    static const std::vector<nlohmann::json> none;
    auto it = _entries.find(service);
    return it == _entries.end() ? none : it->second;
}

std::vector<nlohmann::json> SdkRecorder::Calls(std::string_view service, std::string_view call) const {
    std::vector<nlohmann::json> found;
    for (const auto& entry : Entries(service)) {
        // Reading a missing key of a const JSON object is undefined, so this relies on Record
        // giving each entry a "call".
        if (entry["call"] == call) found.push_back(entry);
    }
    return found;
}

}  // namespace engine::sdk
