#pragma once

#include "engine/sdk/purchasing/Product.h"

namespace framework {

// Checks a delivered purchase before anything is granted or answered, so that a real store's
// check (a server, the platform's own) can stand in for the simulated store's.
class IReceiptVerifier {
public:
    virtual ~IReceiptVerifier() = default;
    // True only when the product's receipt is the store's, signed, and for this very transaction
    // and product.
    virtual bool Verify(const engine::sdk::Product& product) const = 0;
};

}  // namespace framework
