/*
 * Defines two chest kinds whose contents come from a ChestRule stored under "Rl". They share the
 * helpers for reading, writing and listing the rule, and differ in analytics and in how the
 * contents are prepared. A null rule is a valid state throughout: it lists no rewards and is left
 * out when written.
 */
#include "game/chests/ChestReward.h"

#include "framework/core/Debugger.h"

namespace game {
namespace {

// An unreadable rule leaves an empty chest: the chest itself is still granted.
std::shared_ptr<ChestRule> ReadRule(const engine::json::Value& value, const std::string& chest) {
    const auto found = value.find("Rl");
    // A missing rule gives null without a warning; only one that is present but fails to read is
    // logged.
    if (found == value.end()) return nullptr;
    try {
        return ChestRule::JsonFamily().Read(*found);
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning("Chest '" + chest + "': its contents rule is unreadable (" + error.what() +
                                        "); the chest is empty");
        return nullptr;
    }
}

void WriteRule(engine::json::Value& object, const std::shared_ptr<ChestRule>& rule, engine::json::Style style) {
    if (rule) engine::json::Writer::Append(object, "Rl", ChestRule::JsonFamily().Write(*rule, style));
}

std::vector<std::shared_ptr<Reward>> RuleRewards(const std::shared_ptr<ChestRule>& rule) {
    return rule ? rule->GetRewards() : std::vector<std::shared_ptr<Reward>>{};
}

}  // namespace

void ChestReward::ReadJson(const engine::json::Value& value, ChestReward& into) {
    BaseChestReward::ReadJson(value, into);
    // Read after the base keys, because the warning names the chest by its ID.
    into.Rule = ReadRule(value, into.ID);
}

engine::json::Value ChestReward::WriteJson(const ChestReward& from, engine::json::Style style) {
    engine::json::Value object = BaseChestReward::WriteJson(from, style);
    WriteRule(object, from.Rule, style);
    return object;
}

std::vector<std::shared_ptr<Reward>> ChestReward::GetRewards() const {
    return RuleRewards(Rule);
}

void ChestReward::SendAnalytics() {
    SendSource("chestreward", true);
}

void EventChestReward::ReadJson(const engine::json::Value& value, EventChestReward& into) {
    BaseChestReward::ReadJson(value, into);
    into.Rule = ReadRule(value, into.ID);
}

engine::json::Value EventChestReward::WriteJson(const EventChestReward& from, engine::json::Style style) {
    engine::json::Value object = BaseChestReward::WriteJson(from, style);
    WriteRule(object, from.Rule, style);
    return object;
}

std::vector<std::shared_ptr<Reward>> EventChestReward::GetRewards() const {
    return RuleRewards(Rule);
}

// Works on the fresh copies made for one grant, after the base has filled in empty places. The
// chest's properties win over equal keys and leave the others: {"a": 1} laid over {"a": 2, "b": 3}
// gives {"a": 1, "b": 3}. The reason is replaced even where the reward had one.
void EventChestReward::PrepareContents(std::vector<std::shared_ptr<Reward>>& contents) {
    BaseChestReward::PrepareContents(contents);
    const AnalyticsParameters props = Props();
    for (const auto& reward : contents) {
        AnalyticsParameters& into = reward->Props();
        for (const auto& [key, value] : props.items()) into[key] = value;
        reward->Reason = Reason;
    }
}

}  // namespace game
