#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/purchasing/IntroductoryPriceIOS.h"

namespace framework {

// What is known of a bought subscription: read from its signed receipt. The simulated store
// keeps no renewal periods, so there is no expiry to tell.
struct SubscriptionInfo {
    std::string productId;
    std::string transactionId;
    std::int64_t purchaseTimeMs = 0;  // Unix milliseconds, from the signed purchase
    std::optional<IntroductoryPriceIOS> introductoryPrice;
};

}  // namespace framework
