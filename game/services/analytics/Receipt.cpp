/*
 * Splits a receipt's JSON into store, transaction id and payload; the payload stays unparsed text.
 */
#include "game/services/analytics/Receipt.h"

#include <nlohmann/json.hpp>

#include "framework/core/Debugger.h"

namespace game {
namespace {

// A missing member and one of another kind, such as a number, both give an empty string, so the
// caller cannot tell them apart.
std::string TextMember(const nlohmann::json& document, const char* name) {
    const auto it = document.find(name);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Receipt Receipt::Parse(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        framework::Debugger::LogWarning("Purchase receipt is unreadable; its fields are left empty");
        return {};
    }
    return {TextMember(document, "Store"), TextMember(document, "TransactionID"),
            TextMember(document, "Payload")};
}

}  // namespace game
