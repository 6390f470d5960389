#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The parameters of an analytics event: a JSON object in insertion order, or null for none.
// Values keep their kind (integer, floating, text, bool), which the services convert each their
// own way; a null value removes the default of its name.
using AnalyticsParameters = nlohmann::ordered_json;

class AnalyticsProps {
public:
    // Each caller entry, in order, replaces the default of its name; a null one only removes it.
    static void Merge(AnalyticsParameters& defaults, const AnalyticsParameters& parameters);
    // A value as a text parameter: integers and floats invariant, bools "True"/"False".
    static std::string TextOf(const nlohmann::ordered_json& value);
    // "key=value, key=value" for the log, with secret-looking names masked.
    static std::string Describe(const AnalyticsParameters& parameters);
};

}  // namespace game
