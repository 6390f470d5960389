/*
 * Answers feature questions from a rule looked up by name. IsAvailable and GetStartLevel both go
 * through GetData, which asks the cache first and RuleJsonData second, and then apply their own
 * fallbacks.
 */
#include "game/config/CommonRules.h"

#include <map>
#include <string>

#include "framework/core/ResettableStatic.h"
#include "game/config/RuleJsonData.h"
#include "game/player/User.h"

namespace game {
namespace {

// The transparent std::less<> lets find take a string_view without building a string for each
// lookup.
std::map<std::string, framework::JsonData, std::less<>>& Cache() {
    static framework::ResettableStatic<std::map<std::string, framework::JsonData, std::less<>>> cacheHolder;
    std::map<std::string, framework::JsonData, std::less<>>& cache = cacheHolder.Get();
    return cache;
}

}  // namespace

std::optional<framework::JsonData> CommonRules::GetData(std::string_view ruleName) {
    auto& cache = Cache();
    if (const auto found = cache.find(ruleName); found != cache.end()) return found->second;
    std::optional<framework::JsonData> rule = RuleJsonData::GetRule(ruleName);
    // A rule that is not found is not remembered, so the next call asks RuleJsonData again.
    if (rule) cache.emplace(std::string(ruleName), *rule);
    return rule;
}

bool CommonRules::IsAvailable(std::string_view ruleName) {
    const std::optional<framework::JsonData> rule = GetData(ruleName);
    if (!rule) return false;
    const bool enabled = rule->GetBoolean("Enabled").value_or(true);
    const std::optional<std::int32_t> startLevel = rule->GetInt("StartLevel");
    if (!startLevel) return enabled;
    // With a StartLevel of 10, an enabled rule is closed at level 9 and open at 10.
    return enabled && User::GetLevel() >= *startLevel;
}

int CommonRules::GetStartLevel(std::string_view ruleName) {
    const std::optional<framework::JsonData> rule = GetData(ruleName);
    if (!rule) return 0;
    return rule->GetInt("StartLevel").value_or(0);
}

}  // namespace game
