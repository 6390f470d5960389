#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/loop/EngineSystem.h"

namespace engine::sdk {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, std::string, double> value;
};

// The cloud backend's analytics: events with typed parameters, the user id and user properties,
// recorded to <data>/sdk/analytics.jsonl. Names the backend would refuse (not a letter first,
// not letters, digits and '_', longer than 40) are dropped with a warning, as it does.
class CloudAnalytics final : public EngineSystem {
public:
    explicit CloudAnalytics(Engine& engine) : _engine(engine) {}

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
    void SetUserId(const std::string& id);
    void SetUserProperty(const std::string& name, const std::string& value);

    static bool IsValidName(std::string_view name);
    int DroppedCount() const { return _dropped; }

private:
    Engine& _engine;
    int _dropped = 0;
};

}  // namespace engine::sdk
