#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "framework/json/JsonData.h"

namespace game {

// The rules document of the remote "Rules" blob, taken from RemoteConfig on first use and kept.
class RuleJsonData {
public:
    // The rule object under the key; none without a document or such an object.
    static std::optional<framework::JsonData> GetRule(std::string_view key);
};

}  // namespace game
