#pragma once

#include <string>

#include "engine/sdk/purchasing/Product.h"
#include "framework/purchasing/IIAPItem.h"

namespace framework {

// Why a purchase reached the listener.
enum class DeliveryKind {
    Purchase,     // the answer to the purchase in progress (same product)
    Redelivered,  // unfinished from before, delivered after initialisation
    Late,         // any other: after a time-out, for another product, after its item gave up
    Restored,     // brought back by a restore
};

// One delivered purchase as the grant and completion hooks see it.
struct PurchaseDelivery {
    engine::sdk::Product& product;
    std::string transactionId;
    DeliveryKind kind = DeliveryKind::Late;
    // The item whose purchase this answers; nullptr for every other delivery, and when that item
    // was destroyed meanwhile.
    IIAPItem* item = nullptr;
};

}  // namespace framework
