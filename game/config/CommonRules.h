#pragma once

#include <optional>
#include <string_view>

#include "framework/json/JsonData.h"

namespace game {

// Feature gates over the remote "Rules" blob: a rule can switch its feature off and can hold it
// back until a player level. A rule found once is cached for the run.
class CommonRules {
public:
    // No rule: false. Otherwise "Enabled" (true when absent), and from "StartLevel" on when the
    // rule has one. A member of another JSON type counts as absent.
    static bool IsAvailable(std::string_view ruleName);
    // The rule's "StartLevel"; 0 without the rule or the member.
    static int GetStartLevel(std::string_view ruleName);
    static std::optional<framework::JsonData> GetData(std::string_view ruleName);
};

}  // namespace game
