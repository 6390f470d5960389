#pragma once

#include <functional>

#include "engine/sdk/purchasing/Product.h"

namespace engine::sdk {

// The store's confirm sheet. `answer(true)` goes on with the scripted or configured outcome,
// `answer(false)` cancels; it is called at most once, before Close.
class IPurchaseSheet {
public:
    virtual ~IPurchaseSheet() = default;
    virtual void Open(const Product& product, std::function<void(bool buy)> answer) = 0;
    virtual void Close() = 0;
};

}  // namespace engine::sdk
