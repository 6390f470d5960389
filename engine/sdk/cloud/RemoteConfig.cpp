/*
 * Fetches texts from a folder, a JSON file or an HTTP server and serves them by key. A good fetch
 * lands in _fetched, Activate copies that to _active, and GetValue reads _active before _defaults,
 * so a fetch alone changes nothing the game reads. Fetch queues its callback in _waiting, and
 * Finish ends the run by calling the whole queue. Deferred steps sit in _scheduler, so they go on
 * only while OnPhase runs in the Timed phase.
 */
#include "engine/sdk/cloud/RemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/HttpClient.h"
#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {

constexpr std::string_view Service = "remote_config";

bool IsHttp(std::string_view source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

// Gives the record a kind of source in place of the source itself. A path that does not exist also
// gives "file", since is_directory then returns false and does not throw.
std::string_view SourceKind(std::string_view source) {
    if (source.empty()) return "none";
    if (IsHttp(source)) return "http";
    std::error_code error;
    return std::filesystem::is_directory(source, error) ? "folder" : "file";
}

// Checks the size before reading, so a file found too large is not loaded. Messages carry the file
// name without its folder. An empty file gives an empty string, not a failure.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot read " + path.filename().string();
        return std::nullopt;
    }
    if (size > RemoteConfig::MaxSourceBytes) {
        error = path.filename().string() + " is larger than the limit";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read " + path.filename().string();
        return std::nullopt;
    }
    std::string value = text.str();
    // Strips a UTF-8 byte order mark, which would otherwise become part of the value when the
    // source is a folder.
    if (value.starts_with("\xEF\xBB\xBF")) value.erase(0, 3);
    return value;
}

}  // namespace

std::string_view NameOf(FetchStatus status) {
    switch (status) {
        case FetchStatus::NoFetchYet:
            return "none";
        case FetchStatus::Success:
            return "success";
        case FetchStatus::Failure:
            return "failure";
        case FetchStatus::Pending:
            return "pending";
        case FetchStatus::Throttled:
            return "throttled";
    }
    // Reached only for a number cast to FetchStatus that matches no enumerator.
    return "?";
}

RemoteConfig::RemoteConfig(Engine& engine) : _engine(engine), _scheduler(engine) {}

void RemoteConfig::Configure(const SdkSettings& settings) {
    _source = settings.config;
    _timeout = settings.configTimeout;
    _outcome = settings.configOutcome;
    _offline = settings.offline;
}

// A dot is refused at the front but allowed inside, so the file "shop.prices.json" can give the
// key "shop.prices".
bool RemoteConfig::IsValidKey(std::string_view key) {
    if (key.empty() || key.front() == '.' || key.size() > 200) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Strings are stored without their quotes and other values as compact JSON text: {"a": "x", "b":
// 3, "c": {"d": true}} gives x, 3 and {"d":true}. Text that does not parse, or whose top level is
// not an object, gives nullopt.
std::optional<std::map<std::string, std::string>> RemoteConfig::ParseMap(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        values[key] = value.is_string()
                          ? value.get<std::string>()
                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) {
    _engine.GetSystem<SdkRecorder>().Record(Service, "SetDefaults", {{"keys", defaults.size()}});
    _scheduler.After(0, [this, defaults = std::move(defaults), done = std::move(done)]() mutable {
        // Merges and does not replace: a default set earlier whose key is absent here keeps its
        // value.
        for (auto& [key, value] : defaults) _defaults[key] = std::move(value);
        if (done) done();
    });
}

void RemoteConfig::Fetch(double cacheAgeSeconds, std::function<void(const FetchResult&)> done) {
    _engine.GetSystem<SdkRecorder>().Record(Service, "Fetch",
                                            {{"cacheAge", cacheAgeSeconds}, {"source", SourceKind(_source)}});
    // Queued before the Pending test, so a caller who joins a running fetch gets its result too.
    // The joiner's own cacheAgeSeconds is not looked at.
    _waiting.push_back(std::move(done));
    if (_status == FetchStatus::Pending) return;  // joins the running fetch
    // From here each path must reach Finish. Otherwise the status would stay Pending, and later
    // calls would only join the queue and wait.
    _status = FetchStatus::Pending;

    const double now = _engine.GetFrameTime().realTime;
    const auto* reach = _engine.FindSystem<device::Reachability>();
    const bool offline = _offline || (reach && reach->Forced() == device::NetworkReachability::None);
    // Finish is scheduled even though the failure is already known, so that callbacks do not run
    // inside Fetch.
    auto fail = [this](FetchStatus status, std::string why) {
        _scheduler.After(0, [this, status, why = std::move(why)] { Finish({false, status, why}, {}); });
    };
    if (_outcome == "throttled") return fail(FetchStatus::Throttled, "fetches are throttled (scripted)");
    if (_outcome == "failure") return fail(FetchStatus::Failure, "the fetch failed (scripted)");
    // With cacheAgeSeconds 300, a last good fetch at 1000 and now at 1200, 200 < 300 and the kept
    // values are served again. This comes before the source and offline checks, so such values are
    // served offline too.
    if (cacheAgeSeconds > 0 && _lastGoodFetch && now - *_lastGoodFetch < cacheAgeSeconds) {
        _scheduler.After(0, [this] { Finish({true, FetchStatus::Success, ""}, _fetched); });
        return;
    }
    if (_source.empty()) return fail(FetchStatus::Failure, "no remote configuration source is set");
    if (offline) return fail(FetchStatus::Failure, "the device is offline");
    if (IsHttp(_source)) return FetchFromHttp();
    _scheduler.After(0, [this] { FetchFromFiles(); });
}

// Reads a folder as one key per .json file with the file's text as the value, or a single file as
// one object whose members are the keys. Values are gathered locally and handed over at the end,
// so a failure midway leaves no partial set behind.
void RemoteConfig::FetchFromFiles() {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path source(_source);
    std::string error;
    std::map<std::string, std::string> values;
    if (fs::is_directory(source, code)) {
        for (const auto& entry : fs::directory_iterator(source, code)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".json" || !entry.is_regular_file(code)) continue;
            const std::string key = path.stem().string();
            // A bad name costs only this file, while a file that cannot be read fails the whole
            // fetch.
            if (!IsValidKey(key)) {
                Log::Warning("remote config: skipping a file whose name is not a key");
                continue;
            }
            auto text = ReadSmallFile(path, error);
            if (!text) return Finish({false, FetchStatus::Failure, error}, {});
            values[key] = std::move(*text);
        }
        if (code) return Finish({false, FetchStatus::Failure, "cannot list the configuration folder"}, {});
    } else if (fs::is_regular_file(source, code)) {
        auto text = ReadSmallFile(source, error);
        if (!text) return Finish({false, FetchStatus::Failure, error}, {});
        auto parsed = ParseMap(*text);
        if (!parsed)
            return Finish({false, FetchStatus::Failure, "the configuration file is not a JSON object"}, {});
        values = std::move(*parsed);
    } else {
        return Finish({false, FetchStatus::Failure, "the configuration source does not exist"}, {});
    }
    Finish({true, FetchStatus::Success, ""}, std::move(values));
}

void RemoteConfig::FetchFromHttp() {
    device::HttpRequest request;
    request.url = _source;
    request.timeout = _timeout;
    request.headers = {{"Accept", "application/json"}};
    _engine.GetSystem<device::HttpClient>().Send(
        std::move(request), [this](const device::HttpResponse& response) {
            if (!response.success) {
                // A nonzero status means the server did answer, which separates a refusal such as
                // 404 from a failed connection.
                std::string why = response.timedOut ? "the configuration server did not answer in time"
                                  : response.status
                                      ? "the configuration server answered " + std::to_string(response.status)
                                      : "the configuration server cannot be reached: " + response.error;
                return Finish({false, FetchStatus::Failure, why}, {});
            }
            auto parsed = ParseMap(response.body);
            if (!parsed)
                return Finish(
                    {false, FetchStatus::Failure, "the configuration server's answer is not a JSON object"},
                    {});
            Finish({true, FetchStatus::Success, ""}, std::move(*parsed));
        });
}

// A failure leaves _fetched, _hasFetched and _lastGoodFetch as they were, so values fetched
// earlier can still be activated.
void RemoteConfig::Finish(FetchResult result, std::map<std::string, std::string> values) {
    _status = result.status;
    if (result.ok) {
        _fetched = std::move(values);
        _hasFetched = true;
        _lastGoodFetch = _engine.GetFrameTime().realTime;
        Log::Info("remote config: fetched " + std::to_string(_fetched.size()) + " keys");
    } else {
        Log::Warning("remote config: fetch failed: " + result.error);
    }
    _engine.GetSystem<SdkRecorder>().Record(Service, "FetchDone", nullptr,
                                            {{"status", NameOf(result.status)},
                                             {"keys", result.ok ? _fetched.size() : 0},
                                             {"error", result.error}});
    // Taken out of the member before the loop, because a callback may call Fetch again and its
    // push_back could invalidate the iteration. _status is no longer Pending by now, so that call
    // starts a new fetch.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& done : waiting) {
        if (done) done(result);
    }
}

void RemoteConfig::Activate(std::function<void(bool changed)> done) {
    _scheduler.After(0, [this, done = std::move(done)] {
        bool changed = false;
        if (_hasFetched) {
            changed = _fetched != _active;
            // Copied and not moved, since a Fetch answered from the cache hands out _fetched
            // again.
            _active = _fetched;
            // Without a new good fetch, the next Activate skips this block and reports false.
            _hasFetched = false;
        }
        _engine.GetSystem<SdkRecorder>().Record(Service, "Activate", nullptr,
                                                {{"changed", changed}, {"keys", _active.size()}});
        if (done) done(changed);
    });
}

std::string RemoteConfig::GetValue(std::string_view key) const {
    const std::string k(key);
    // Presence decides, not content: an activated empty text still wins over a default.
    if (auto it = _active.find(k); it != _active.end()) return it->second;
    if (auto it = _defaults.find(k); it != _defaults.end()) return it->second;
    return {};
}

std::vector<std::string> RemoteConfig::Keys() const {
    // The set both sorts and removes duplicates: active keys a and b with defaults b and c give a,
    // b, c.
    std::set<std::string> keys;
    for (const auto& [key, value] : _active) keys.insert(key);
    for (const auto& [key, value] : _defaults) keys.insert(key);
    return {keys.begin(), keys.end()};
}

void RemoteConfig::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
