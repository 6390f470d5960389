/*
 * Reads a purchase payload as JSON and copies out its two text fields, leaving a missing or
 * non-text one empty.
 */
#include "game/services/analytics/PayloadAndroid.h"

#include <nlohmann/json.hpp>

#include "framework/core/Debugger.h"

namespace game {

PayloadAndroid PayloadAndroid::Parse(std::string_view text) {
    // The false argument makes a syntax error give a discarded value instead of an exception.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        framework::Debugger::LogWarning("Purchase payload is unreadable; its fields are left empty");
        return {};
    }
    PayloadAndroid payload;
    if (auto it = document.find("json"); it != document.end() && it->is_string()) payload.json = *it;
    if (auto it = document.find("signature"); it != document.end() && it->is_string())
        payload.signature = *it;
    return payload;
}

}  // namespace game
