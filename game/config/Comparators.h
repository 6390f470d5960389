#pragma once

#include <string_view>

namespace game {

// Condition texts "operator|N" evaluated against the platform, the application version or the
// player's level, for choosing between conditional event data.
class Comparators {
public:
    // "Platform": "Android" or "Ios", exactly. "Version": N against the installed version, N on
    // the left; a whole N compares with the version's digits run together (1.2.3 is 123), as
    // deployed conditions are written, a dotted N part by part. "Level": the player's level
    // against N, the level on the left. Any other kind is false. A condition without "|", an N
    // that is no number or version, or an unknown operator throws.
    static bool EvaluateEventCondition(std::string_view kind, std::string_view condition);
    // The "Version" kind against a given installed version text.
    static bool EvaluateVersionCondition(std::string_view condition, std::string_view installed);
    // a <op> b for "<", "<=", ">", ">=", "==", "!="; std::out_of_range for any other operator.
    static bool Get(std::string_view op, int a, int b);
};

}  // namespace game
