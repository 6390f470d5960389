/*
 * Turns the extension's JSON into text fields, leaving absent or unusable members empty rather
 * than rejecting the whole offer.
 */
#include "framework/purchasing/IntroductoryPriceIOS.h"

#include <nlohmann/json.hpp>

namespace framework {
namespace {

std::string Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) return "";
    if (found->is_string()) return found->get<std::string>();
    // A number keeps its JSON text, so 3 becomes "3"; booleans, nulls and nested values fall
    // through to empty.
    if (found->is_number()) return found->dump();
    return "";
}

}  // namespace

std::optional<IntroductoryPriceIOS> IntroductoryPriceIOS::FromJson(std::string_view json) {
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // gives none.
    const auto object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    return IntroductoryPriceIOS{Member(object, "introductoryPrice"),
                                Member(object, "introductoryPriceLocale"),
                                Member(object, "introductoryPriceNumberOfPeriods"),
                                Member(object, "numberOfUnits"), Member(object, "unit")};
}

}  // namespace framework
