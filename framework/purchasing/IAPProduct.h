#pragma once

#include <string>

#include "engine/sdk/purchasing/Product.h"

namespace framework {

// One catalogue entry the game asks the store to sell.
struct IAPProduct {
    std::string productID;
    engine::sdk::ProductType productType = engine::sdk::ProductType::Consumable;
};

}  // namespace framework
