#pragma once

#include <memory>
#include <vector>

#include "engine/json/Family.h"

namespace game {

class Reward;

// How a chest's contents are decided. The number is what "Rl" carries under "type".
enum class ChestRuleType {
    Normal = 0,
    Random = 1,
};

// A chest's contents rule. Read through its family: an unknown "type" reads as Normal, a rule
// without "type" or a null rule reads as none; written with "Type".
class ChestRule {
public:
    virtual ~ChestRule() = default;

    static const engine::json::Family<ChestRule>& JsonFamily();

    virtual ChestRuleType Type() const = 0;
    virtual std::vector<std::shared_ptr<Reward>> GetRewards() const = 0;
};

// Exactly the listed rewards ("Rws"); entries that read as no reward are dropped.
class NormalChestRule : public ChestRule {
public:
    static void ReadJson(const engine::json::Value& value, NormalChestRule& into);
    static engine::json::Value WriteJson(const NormalChestRule& from, engine::json::Style style);

    std::vector<std::shared_ptr<Reward>> Rewards;

    ChestRuleType Type() const override { return ChestRuleType::Normal; }
    // The list itself, not a copy.
    std::vector<std::shared_ptr<Reward>> GetRewards() const override { return Rewards; }
};

// A limit ("Li") with no drawing behind it yet: it yields nothing.
class RandomChestRule : public ChestRule {
public:
    static void ReadJson(const engine::json::Value& value, RandomChestRule& into);
    static engine::json::Value WriteJson(const RandomChestRule& from, engine::json::Style style);

    int Limit = 0;

    ChestRuleType Type() const override { return ChestRuleType::Random; }
    std::vector<std::shared_ptr<Reward>> GetRewards() const override { return {}; }
};

}  // namespace game
