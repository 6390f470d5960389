#pragma once

#include <optional>

#include "engine/loop/EngineSystem.h"
#include "engine/sdk/cloud/IRemoteConfig.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

// The remote-configuration stand-in. Its source is a folder of <key>.json files (each file's
// whole text is the value), a JSON file mapping key -> JSON text, or an http(s) URL answering
// that map. With no source, or offline, a fetch fails on the next frame and the defaults serve.
// A fetch asked for while one is running joins it.
class RemoteConfig final : public EngineSystem, public IRemoteConfig {
public:
    explicit RemoteConfig(Engine& engine);

    void Configure(const SdkSettings& settings);
    void SetSource(std::string source) { _source = std::move(source); }
    // "" fetches from the source; "failure" or "throttled" scripts the next fetches.
    void ScriptOutcome(std::string outcome) { _outcome = std::move(outcome); }

    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void Fetch(double cacheAgeSeconds, std::function<void(const FetchResult&)> done) override;
    void Activate(std::function<void(bool changed)> done) override;
    std::string GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;
    FetchStatus LastFetchStatus() const override { return _status; }

    // Files larger than this are refused rather than read.
    static constexpr std::uintmax_t MaxSourceBytes = 16u << 20;
    // A key a folder may give: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsValidKey(std::string_view key);
    // Reads {"key": "<json text>", ...}; a member that is not a text is taken as its JSON text.
    // Empty when the text is not a JSON object.
    static std::optional<std::map<std::string, std::string>> ParseMap(std::string_view text);

    void OnPhase(FramePhase phase) override;

private:
    void Finish(FetchResult result, std::map<std::string, std::string> values);
    void FetchFromFiles();
    void FetchFromHttp();

    Engine& _engine;
    SdkScheduler _scheduler;
    std::string _source;
    std::string _outcome;
    double _timeout = 10.0;
    bool _offline = false;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    bool _hasFetched = false;  // _fetched holds a set not yet activated
    std::optional<double> _lastGoodFetch;
    FetchStatus _status = FetchStatus::NoFetchYet;
    std::vector<std::function<void(const FetchResult&)>> _waiting;
};

}  // namespace engine::sdk
