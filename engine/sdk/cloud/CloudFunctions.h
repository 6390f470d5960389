#pragma once

#include <deque>

#include "engine/loop/EngineSystem.h"
#include "engine/sdk/cloud/ICloudFunctions.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

// The callable-functions stand-in. With no endpoint every call fails on the next frame (the game
// then uses the device clock). "local" answers here: "createCustomToken" gives
// {"time": <Unix ms UTC>, "token": ""} (no sign-in token is ever minted), any other name fails.
// An http(s) base URL gets a JSON POST of {"data": map} at <base>/<name>; the answer's "result"
// (or the whole object) comes back, its "error" fails the call.
class CloudFunctions final : public EngineSystem, public ICloudFunctions {
public:
    explicit CloudFunctions(Engine& engine);

    void Configure(const SdkSettings& settings);
    void SetEndpoint(std::string endpoint) { _endpoint = std::move(endpoint); }

    void Call(const std::string& name, nlohmann::json data, FunctionCallback done,
              std::optional<double> timeoutSeconds = std::nullopt) override;

    // The next call of `name` answers this after `delaySeconds`, whatever the endpoint (a
    // delay past the time-out times the call out). Scripts queue in order.
    void ScriptAnswer(std::string name, FunctionResult result, double delaySeconds = 0);

    // Letters, digits, '_' and '-': the name becomes part of a URL.
    static bool IsValidName(std::string_view name);
    // An answer body as the call returns it.
    static FunctionResult ReadAnswer(long status, const std::string& body);

    void OnPhase(FramePhase phase) override;

private:
    void Deliver(const std::string& name, FunctionResult result, double delay, double timeout,
                 FunctionCallback done);

    Engine& _engine;
    SdkScheduler _scheduler;
    std::string _endpoint;
    double _timeout = 10.0;
    double _localLatency = 0.1;
    bool _offline = false;
    struct Scripted {
        std::string name;
        FunctionResult result;
        double delay;
    };
    std::deque<Scripted> _scripted;
};

}  // namespace engine::sdk
