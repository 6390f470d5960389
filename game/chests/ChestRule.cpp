/*
 * Turns chest contents rules into JSON and back. The family chooses the concrete rule by its type
 * number, and that rule's ReadJson and WriteJson handle the keys it owns. Rewards nested in a list
 * go through the reward family in turn.
 */
#include "game/chests/ChestRule.h"

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "game/rewards/Reward.h"

namespace game {

// Built on the first call and shared from then on. A further rule class has to be added here under
// its enum number before it can be read.
const engine::json::Family<ChestRule>& ChestRule::JsonFamily() {
    static const auto family = [] {
        engine::json::Family<ChestRule> made("chest rule");
        made.Add<NormalChestRule>(static_cast<int>(ChestRuleType::Normal));
        made.Add<RandomChestRule>(static_cast<int>(ChestRuleType::Random));
        return made;
    }();
    return family;
}

void NormalChestRule::ReadJson(const engine::json::Value& value, NormalChestRule& into) {
    // Cleared before the early return, so a missing or null list leaves no rewards instead of
    // earlier ones.
    into.Rewards.clear();
    const auto found = value.find("Rws");
    if (found == value.end() || found->is_null()) return;
    if (!found->is_array()) engine::json::Reader::Fail("a list of rewards", *found);
    for (const auto& element : *found) {
        if (auto reward = Reward::JsonFamily().Read(element)) into.Rewards.push_back(std::move(reward));
    }
}

engine::json::Value NormalChestRule::WriteJson(const NormalChestRule& from, engine::json::Style style) {
    engine::json::Value object = engine::json::Value::object();
    engine::json::Value list = engine::json::Value::array();
    for (const auto& reward : from.Rewards) list.push_back(Reward::JsonFamily().Write(*reward, style));
    engine::json::Writer::Append(object, "Rws", std::move(list));
    return object;
}

void RandomChestRule::ReadJson(const engine::json::Value& value, RandomChestRule& into) {
    // A missing or null limit keeps the value already in the object, 0 for a new one.
    if (const auto found = value.find("Li"); found != value.end() && !found->is_null())
        into.Limit = engine::json::Reader::ReadInteger<int>(*found);
}

engine::json::Value RandomChestRule::WriteJson(const RandomChestRule& from, engine::json::Style) {
    engine::json::Value object = engine::json::Value::object();
    engine::json::Writer::Append(object, "Li", from.Limit);
    return object;
}

}  // namespace game
