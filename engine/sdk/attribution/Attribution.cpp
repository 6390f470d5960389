/*
 * Simulates an install-attribution service that answers after a delay and writes its calls to
 * SdkRecorder. The first Start opens the way for TrackEvent and schedules one AttributionChanged;
 * TrackEvent drops events until then. The delayed answer is delivered from OnPhase, which runs due
 * work in the Timed phase.
 */
#include "engine/sdk/attribution/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/Guid.h"

namespace engine::sdk {
namespace {
constexpr std::string_view Service = "attribution";
constexpr double AttributionLatency = 1.0;
}  // namespace

Attribution::Attribution(Engine& engine) : _engine(engine), _scheduler(engine) {}

void Attribution::Start(const AttributionConfig& config) {
    const bool sandbox = config.environment == AttributionEnvironment::Sandbox;
    _engine.GetSystem<SdkRecorder>().Record(Service, "Start",
                                            {{"appToken", config.appToken},
                                             {"environment", sandbox ? "sandbox" : "production"},
                                             {"verbose", config.verbose}});
    // The call is recorded before this check, so a repeated Start still shows in the record. It
    // keeps the first verbose setting and schedules no second AttributionChanged.
    if (_started) {
        Log::Warning("attribution: already started");
        return;
    }
    if (config.appToken.empty()) Log::Warning("attribution: no app token is set; events are recorded only");
    _started = true;
    _verbose = config.verbose;
    _scheduler.After(AttributionLatency, [this] {
        // The adid is a new Guid that is not stored here, and info dies with this lambda, so a
        // listener must copy what it wants to keep.
        const AttributionInfo info{"sim000", "Organic", "Organic", "", Guid::NewGuid().ToString()};
        _engine.GetSystem<SdkRecorder>().Record(
            Service, "AttributionChanged", nullptr,
            {{"trackerName", info.trackerName}, {"network", info.network}});
        AttributionChanged.Raise(info);
    });
}

void Attribution::TrackEvent(const AttributionEvent& event) {
    if (!_started) {
        Log::Warning("attribution: an event before Start is dropped");
        return;
    }
    // The event token names the event; it is an identifier, not a secret, so it is kept readable.
    nlohmann::json request = {{"event", event.eventToken},
                              {"transactionId", event.transactionId},
                              {"productId", event.productId},
                              {"callbackParameters", event.callbackParameters}};
    // Tests whether revenue is set, not its size: an amount of 0 is still recorded, while an event
    // without revenue has no "revenue" key at all.
    if (event.revenue)
        request["revenue"] = {{"amount", event.revenue->amount}, {"currency", event.revenue->currency}};
    _engine.GetSystem<SdkRecorder>().Record(Service, "TrackEvent", request);
    if (_verbose) Log::Info("attribution: event " + event.eventToken);
}

void Attribution::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
