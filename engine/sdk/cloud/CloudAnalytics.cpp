/*
 * Turns analytics calls into records for SdkRecorder after checking event, parameter and property
 * names. LogEvent gathers the accepted parameters in one JSON object, while SetUserId passes its
 * text on unchecked. A refused name ends in a log warning and not in an error for the caller, and
 * only a refused event raises _dropped.
 */
#include "engine/sdk/cloud/CloudAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {
constexpr std::string_view Service = "analytics";
}

// The empty test must come first because name[0] is read next. Ranges are compared by hand, so
// only ASCII letters count: "level_1" passes, "1up" and "_x" fail on the first character.
bool CloudAnalytics::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    if (!((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

void CloudAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!IsValidName(name)) {
        ++_dropped;
        Log::Warning("analytics: event name \"" + name + "\" is not valid; the event is dropped");
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) {
        if (!IsValidName(p.name)) {
            Log::Warning("analytics: parameter \"" + p.name + "\" of " + name +
                         " is not valid; it is dropped");
            continue;
        }
        // Each value keeps its own type, so an integer stays a JSON number. A repeated name
        // overwrites the earlier value.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    _engine.GetSystem<SdkRecorder>().Record(Service, "LogEvent", {{"name", name}, {"parameters", params}});
}

void CloudAnalytics::SetUserId(const std::string& id) {
    _engine.GetSystem<SdkRecorder>().Record(Service, "SetUserId", {{"id", id}});
}

void CloudAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    // Properties have a tighter limit: a 30-character name passes for an event but fails here.
    if (!IsValidName(name) || name.size() > 24) {
        Log::Warning("analytics: user property \"" + name + "\" is not valid; it is dropped");
        return;
    }
    _engine.GetSystem<SdkRecorder>().Record(Service, "SetUserProperty", {{"name", name}, {"value", value}});
}

}  // namespace engine::sdk
