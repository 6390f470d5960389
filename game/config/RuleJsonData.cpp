#include "game/config/RuleJsonData.h"

#include "framework/core/StaticState.h"
#include "framework/json/JsonEditableData.h"
#include "game/config/RemoteConfig.h"

namespace game {
namespace {

std::shared_ptr<framework::JsonEditableData>& Rules() {
    static std::shared_ptr<framework::JsonEditableData> rules;
    static const bool registered = [] {
        framework::StaticState::Register([] { rules.reset(); });
        return true;
    }();
    (void)registered;
    return rules;
}

}  // namespace

std::optional<framework::JsonData> RuleJsonData::GetRule(std::string_view key) {
    auto& rules = Rules();
    if (!rules) rules = RemoteConfig::Rules();
    if (!rules) return std::nullopt;
    return rules->GetData(key);
}

}  // namespace game
