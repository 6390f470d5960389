#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/config/RawJsonList.h"

namespace game {

// One product sold for money: its store id and what a purchase grants.
struct ShopProductJsonData {
    std::string ID;
    // A booster pack's first reward names the booster.
    RawJsonList Rewards;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("id", &ShopProductJsonData::ID),
        engine::json::Member("rws", &ShopProductJsonData::Rewards),
    };
};

}  // namespace game
