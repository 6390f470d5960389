/*
 * Answers a named function call from a queued script, a built-in local function or an HTTP POST.
 * Call picks the source in a fixed order, and each path ends in Deliver, which applies the
 * time-out to a planned delay, records the result and runs the callback. Answers with a delay sit
 * in _scheduler, so they arrive only while OnPhase keeps running in the Timed phase. Failures
 * reach the caller as a FunctionResult with ok false.
 */
#include "engine/sdk/cloud/CloudFunctions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/HttpClient.h"
#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/WallClock.h"

namespace engine::sdk {
namespace {

constexpr std::string_view Service = "functions";

FunctionResult Failed(std::string error) {
    FunctionResult result;
    result.error = std::move(error);
    return result;
}

nlohmann::json Summary(const FunctionResult& result) {
    return {{"ok", result.ok},
            {"data", result.data},
            {"error", result.error},
            {"status", result.status},
            {"timedOut", result.timedOut}};
}

}  // namespace

CloudFunctions::CloudFunctions(Engine& engine) : _engine(engine), _scheduler(engine) {}

void CloudFunctions::Configure(const SdkSettings& settings) {
    _endpoint = settings.functions;
    _timeout = settings.functionsTimeout;
    _localLatency = settings.functionsLatency;
    _offline = settings.offline;
}

bool CloudFunctions::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void CloudFunctions::ScriptAnswer(std::string name, FunctionResult result, double delaySeconds) {
    _scripted.push_back({std::move(name), std::move(result), delaySeconds});
}

// Checks the status first, then the shape of the body, then a reported error, and leaves data
// filled on success only. A 404 with {"error": {"message": "gone"}} gives "the function answered
// 404: gone". A 200 with {"result": {"a": 1}} gives {"a": 1}, and a 200 with {"result": 5} fails
// because 5 is not an object.
FunctionResult CloudFunctions::ReadAnswer(long status, const std::string& body) {
    // The false turns off exceptions: a body that is not JSON gives a discarded value, which must
    // be tested before anything is read from it.
    const auto document = nlohmann::json::parse(body, nullptr, false);
    FunctionResult result;
    result.status = status;
    std::string message;
    if (!document.is_discarded() && document.is_object() && document.contains("error")) {
        const auto& error = document["error"];
        message = error.is_object() && error.contains("message") && error["message"].is_string()
                      ? error["message"].get<std::string>()
                      : std::string("the function reported an error");
    }
    if (status < 200 || status >= 300) {
        result.error =
            "the function answered " + std::to_string(status) + (message.empty() ? "" : ": " + message);
        return result;
    }
    if (document.is_discarded() || !document.is_object()) {
        result.error = "the function's answer is not a JSON object";
        return result;
    }
    if (!message.empty()) {
        result.error = message;
        return result;
    }
    result.data = document.contains("result") ? document["result"] : document;
    if (!result.data.is_object()) {
        result.error = "the function's result is not an object";
        result.data = nullptr;
        return result;
    }
    result.ok = true;
    return result;
}

void CloudFunctions::Call(const std::string& name, nlohmann::json data, FunctionCallback done,
                          std::optional<double> timeoutSeconds) {
    const double timeout = timeoutSeconds.value_or(_timeout);
    _engine.GetSystem<SdkRecorder>().Record(Service, "Call",
                                            {{"name", name}, {"data", data}, {"timeout", timeout}});

    // Scripts come before the name, endpoint and offline checks, so a scripted call is answered
    // whatever those would say. The search starts at the oldest entry, so two scripts for one name
    // answer its first and second call in that order.
    auto scripted =
        std::find_if(_scripted.begin(), _scripted.end(), [&](const Scripted& s) { return s.name == name; });
    if (scripted != _scripted.end()) {
        // Moved out before the erase, which destroys the entry and invalidates the iterator.
        Scripted script = std::move(*scripted);
        _scripted.erase(scripted);
        return Deliver(name, std::move(script.result), script.delay, timeout, std::move(done));
    }
    if (!IsValidName(name)) return Deliver(name, Failed("not a function name"), 0, timeout, std::move(done));
    if (_endpoint.empty())
        return Deliver(name, Failed("no functions endpoint is set"), 0, timeout, std::move(done));
    const auto* reach = _engine.FindSystem<device::Reachability>();
    // reach may be null, and then the offline setting alone decides.
    if (_offline || (reach && reach->Forced() == device::NetworkReachability::None))
        return Deliver(name, Failed("the device is offline"), 0, timeout, std::move(done));

    if (_endpoint == "local") {
        if (name != "createCustomToken")
            return Deliver(name, Failed("no local function named " + name), _localLatency, timeout,
                           std::move(done));
        // Too slow for the time-out: Deliver turns it into a time-out at the time-out.
        if (_localLatency > timeout)
            return Deliver(name, Failed(""), _localLatency, timeout, std::move(done));
        // The time is read when the answer leaves, as a server would.
        _scheduler.After(_localLatency, [this, name, timeout, done = std::move(done)]() mutable {
            FunctionResult result;
            result.ok = true;
            result.data = {{"time", WallClock::UtcNow().ToUnixMilliseconds()}, {"token", ""}};
            Deliver(name, std::move(result), -1, timeout, std::move(done));
        });
        return;
    }

    std::string url = _endpoint;
    // Adds the slash only when it is absent, so a base ending in "/api" and one ending in "/api/"
    // both lead to "/api/name".
    if (!url.ends_with('/')) url += '/';
    url += name;
    device::HttpRequest request;
    request.method = device::HttpMethod::Post;
    request.url = std::move(url);
    request.timeout = timeout;
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // handler would throw.
    request.body = nlohmann::json{{"data", std::move(data)}}.dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace);
    request.headers = {{"Content-Type", "application/json"}};
    _engine.GetSystem<device::HttpClient>().Send(
        std::move(request),
        [this, name, timeout, done = std::move(done)](const device::HttpResponse& response) mutable {
            FunctionResult result;
            // The time-out is tested first because it sets a flag of its own. Status 0 means that
            // no HTTP answer came, so only the last branch has a body to read.
            if (response.timedOut) {
                result = Failed("the function did not answer in time");
                result.timedOut = true;
            } else if (response.status == 0) {
                result = Failed("the functions endpoint cannot be reached: " + response.error);
            } else {
                result = ReadAnswer(response.status, response.body);
            }
            Deliver(name, std::move(result), -1, timeout, std::move(done));
        });
}

// delay < 0: already on a later frame, answer now.
void CloudFunctions::Deliver(const std::string& name, FunctionResult result, double delay, double timeout,
                             FunctionCallback done) {
    // A planned delay past the time-out becomes a failure at the time-out: delay 15 with timeout
    // 10 drops the given result and reports timedOut after 10 seconds. A delay equal to the
    // time-out still delivers its result.
    if (delay > timeout) {
        result = Failed("the function did not answer in time");
        result.timedOut = true;
        delay = timeout;
    }
    // The closure owns its name, result and callback, since it may run long after Deliver has
    // returned and the caller's name is gone.
    auto finish = [this, name, result = std::move(result), done = std::move(done)] {
        if (!result.ok) Log::Warning("cloud function " + name + " failed: " + result.error);
        _engine.GetSystem<SdkRecorder>().Record(Service, "Answer", {{"name", name}}, Summary(result));
        if (done) done(result);
    };
    if (delay < 0) {
        finish();
    } else {
        _scheduler.After(delay, std::move(finish));
    }
}

void CloudFunctions::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
