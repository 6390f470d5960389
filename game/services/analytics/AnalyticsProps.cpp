/*
 * Merges event parameters and turns their values into text, for sending and for the log. Null or
 * other non-object parameters count as empty throughout.
 */
#include "game/services/analytics/AnalyticsProps.h"

#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/Format.h"

namespace game {

void AnalyticsProps::Merge(AnalyticsParameters& defaults, const AnalyticsParameters& parameters) {
    if (!parameters.is_object()) return;
    // Null defaults become an object first, since the erase below needs one.
    if (!defaults.is_object()) defaults = AnalyticsParameters::object();
    for (const auto& [key, value] : parameters.items()) {
        // Erasing first moves a replaced key to the end: {a:1, b:2} merged with {a:3} gives {b:2,
        // a:3}, and with {a:null} just {b:2}.
        defaults.erase(key);
        if (!value.is_null()) defaults[key] = value;
    }
}

std::string AnalyticsProps::TextOf(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return value.get<std::string>();
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "True" : "False";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        // Kept apart from the signed case so that values above the signed 64-bit maximum keep
        // their number.
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float:
            return engine::FormatArg(value.get<double>()).ToString();
        case nlohmann::json::value_t::null:
            return "";
        // Nested arrays and objects go out as compact JSON.
        default:
            return value.dump();
    }
}

std::string AnalyticsProps::Describe(const AnalyticsParameters& parameters) {
    std::string text;
    if (!parameters.is_object()) return text;
    for (const auto& [key, value] : parameters.items()) {
        if (!text.empty()) text += ", ";
        // The mask is applied before the value is turned into text, so a secret-looking value
        // never enters the log string.
        text += key + "=" + (engine::sdk::SdkRecorder::IsSecretValue(key, value) ? "***" : TextOf(value));
    }
    return text;
}

}  // namespace game
