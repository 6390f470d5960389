#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/json/JsonData.h"

namespace game {

class Reward;

// The read side of the remote store catalogue ("Stores"): which rewards a store product grants and
// which discount it advertises. The blob is taken from RemoteConfig on the first access that finds
// it and kept for the run. Every reward list handed out is freshly parsed and owned by the caller.
class StoreManager {
public:
    // The store object of that name, or none.
    static std::optional<framework::JsonData> GetOriginalStore(std::string_view name);
    // The store the discounts are read from: the player's cached offers when they hold the name,
    // else the remote store.
    static std::optional<framework::JsonData> GetStore(std::string_view name);

    // The product's integer percent in GetStore(storeName); 0 when the store, the entry or its
    // number is missing.
    static int GetDiscount(std::string_view storeName, std::string_view productId);
    static int GetDiscount(const std::optional<framework::JsonData>& store, std::string_view productId);
    // One product entry's discount: 0 for none, a missing value or one that is not a number.
    static int GetDiscount(const std::optional<framework::JsonData>& productData);

    // The rewards of the product in the first store, in blob order, that lists it; a store that
    // is not an object, or whose entry for the product cannot be read, is skipped (with a
    // warning). Empty when no store lists it.
    static std::vector<std::shared_ptr<Reward>> GetOriginalRewards(std::string_view productId);
    // One product entry's reward list; throws std::out_of_range when it has none, and the reader's
    // error when the list does not parse. Kinds this version cannot build are left out.
    static std::vector<std::shared_ptr<Reward>> ToRewards(const framework::JsonData& productData);
    // A JSON array of rewards; empty for an empty text.
    static std::vector<std::shared_ptr<Reward>> ToRewards(std::string_view json);
};

}  // namespace game
