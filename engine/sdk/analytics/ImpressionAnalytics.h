#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/loop/EngineSystem.h"

namespace engine::sdk {

// The second analytics SDK: once initialised it hooks the ad mediation's revenue events and
// records every impression on its own; the game adds show-ad events (type, network, placement).
class ImpressionAnalytics final : public EngineSystem {
public:
    explicit ImpressionAnalytics(Engine& engine) : _engine(engine) {}

    void Initialize(const std::string& appKey);
    bool IsInitialized() const { return _initialized; }
    void ReportShowAd(const std::string& adType, const std::string& network, const std::string& placement);
    int ImpressionCount() const { return _impressions; }

private:
    Engine& _engine;
    bool _initialized = false;
    int _impressions = 0;
};

}  // namespace engine::sdk
