#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/config/RawJsonList.h"

namespace game {

// A daily free item of the store.
struct ConsumerRewardJsonData {
    // The device key under which the store keeps the time of the last claim.
    std::string Key;
    std::string Reason;
    std::optional<RawJson> Consumer;
    // The first reward gives the item its picture.
    RawJsonList Rewards;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("Key", &ConsumerRewardJsonData::Key),
        engine::json::Member("r", &ConsumerRewardJsonData::Reason),
        engine::json::Member("c", &ConsumerRewardJsonData::Consumer),
        engine::json::Member("rws", &ConsumerRewardJsonData::Rewards),
    };
};

}  // namespace game
