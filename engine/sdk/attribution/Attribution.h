#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkScheduler.h"

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string appToken;  // from deployment configuration; masked in records
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool verbose = false;  // log every event
};

struct AttributionRevenue {
    double amount = 0;
    std::string currency;
};

// One event, named by its token.
struct AttributionEvent {
    std::string eventToken;
    std::optional<AttributionRevenue> revenue;
    std::string transactionId;
    std::string productId;
    std::map<std::string, std::string> callbackParameters;  // "user_id"
};

struct AttributionInfo {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adid;
};

// The attribution stand-in: start, events by token (with revenue), and the attribution that
// follows a start. Events before Start are dropped with a warning, as the SDK does.
class Attribution final : public EngineSystem {
public:
    explicit Attribution(Engine& engine);

    void Start(const AttributionConfig& config);
    bool IsStarted() const { return _started; }
    void TrackEvent(const AttributionEvent& event);

    // Once after Start, on a later frame: every install here is organic.
    Event<const AttributionInfo&> AttributionChanged;

    void OnPhase(FramePhase phase) override;

private:
    Engine& _engine;
    SdkScheduler _scheduler;
    bool _started = false;
    bool _verbose = false;
};

}  // namespace engine::sdk
