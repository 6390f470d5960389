#pragma once

#include <string_view>
#include <vector>

#include "engine/sdk/purchasing/Product.h"

namespace engine::sdk {

// What OnInitialized hands the game: the products and the purchase calls.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<Product*> Products() = 0;
    // nullptr for an id the store was not initialised with.
    virtual Product* WithId(std::string_view id) = 0;
    // Ends in exactly one ProcessPurchase or OnPurchaseFailed (a deferred one later).
    virtual void InitiatePurchase(Product& product) = 0;
    // Finishes the product's delivered transaction; until then it comes again at each Initialize.
    virtual void ConfirmPendingPurchase(Product& product) = 0;
};

}  // namespace engine::sdk
