/*
 * Answers rule lookups from one document pointer, fetched from RemoteConfig by the first lookup
 * that finds one there and reused afterwards.
 */
#include "game/config/RuleJsonData.h"

#include "framework/core/ResettableStatic.h"
#include "framework/json/JsonEditableData.h"
#include "game/config/RemoteConfig.h"

namespace game {
namespace {

std::shared_ptr<framework::JsonEditableData>& Rules() {
    static framework::ResettableStatic<std::shared_ptr<framework::JsonEditableData>> rulesHolder;
    std::shared_ptr<framework::JsonEditableData>& rules = rulesHolder.Get();
    return rules;
}

}  // namespace

std::optional<framework::JsonData> RuleJsonData::GetRule(std::string_view key) {
    auto& rules = Rules();
    // A null document is not remembered, so a lookup made before the remote data is parsed simply
    // asks again next time.
    if (!rules) rules = RemoteConfig::Rules();
    if (!rules) return std::nullopt;
    return rules->GetData(key);
}

}  // namespace game
