#pragma once

#include <string>
#include <tuple>

#include "engine/json/Member.h"
#include "engine/sdk/purchasing/Product.h"

namespace game {

// One entry of "Products": how start-up registers the product and how its revenue is attributed.
struct IAPProductJsonData {
    // The attribution token, used when the attribution service's own table has none.
    std::string Adjust;
    // Missing means consumable.
    engine::sdk::ProductType Type = engine::sdk::ProductType::Consumable;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("Adj", &IAPProductJsonData::Adjust),
        engine::json::Member("Type", &IAPProductJsonData::Type),
    };
};

}  // namespace game
