/*
 * Looks up stores, discounts and rewards in a JSON catalogue and turns product entries into Reward
 * objects. Discounts may come from the player's cached offers, while rewards are read from the
 * remote catalogue alone. Lookups go from store name to product id to a field, and a missing step
 * gives none, 0 or an empty list, except that a product entry without a reward list throws.
 */
#include "game/store/StoreManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/json/JsonConverter.h"
#include "framework/json/JsonEditableData.h"
#include "framework/json/OverflowError.h"
#include "framework/serialization/CacheSystem.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShortKeysManager.h"
#include "game/offers/OfferManager.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

using framework::JsonData;
using framework::JsonMap;
using framework::JsonValue;

// Returns a reference into the resettable holder, so what Blob assigns is kept for later calls
// until the holder is reset.
std::shared_ptr<framework::JsonEditableData>& Stores() {
    static framework::ResettableStatic<std::shared_ptr<framework::JsonEditableData>> storesHolder;
    std::shared_ptr<framework::JsonEditableData>& stores = storesHolder.Get();
    return stores;
}

// The blob, taken from the remote configuration until it has one and kept from then on.
const framework::JsonEditableData* Blob() {
    auto& stores = Stores();
    // An empty document is treated like none and fetched again on the next access. Once it has
    // content it stays, so later changes of the remote document do not replace it here.
    if (!stores || stores->BaseData()->Empty()) stores = RemoteConfig::Stores();
    return stores.get();
}

// An object member as a document over the same map; none for anything else.
std::optional<JsonData> AsData(const JsonValue* value) {
    if (!value) return std::nullopt;
    if (const auto* map = value->GetIf<std::shared_ptr<JsonMap>>()) return JsonData(*map);
    if (const auto* data = value->GetIf<JsonData>()) return *data;
    return std::nullopt;
}

}  // namespace

std::optional<JsonData> StoreManager::GetOriginalStore(std::string_view name) {
    const framework::JsonEditableData* blob = Blob();
    if (!blob) return std::nullopt;
    return AsData(blob->BaseData()->Find(name));
}

std::optional<JsonData> StoreManager::GetStore(std::string_view name) {
    // The player's cached offers decide the offers' discounts while they hold the store.
    if (std::optional<JsonData> cached = OfferManager::GetStore()) {
        // The cached store replaces the remote one whole; the two are not merged. If the cached
        // store lacks a product that has 20 remotely, its discount reads as 0.
        if (std::optional<JsonData> store = AsData(cached->BaseData()->Find(name))) return store;
    }
    return GetOriginalStore(name);
}

int StoreManager::GetDiscount(std::string_view storeName, std::string_view productId) {
    return GetDiscount(GetStore(storeName), productId);
}

int StoreManager::GetDiscount(const std::optional<JsonData>& store, std::string_view productId) {
    if (!store) return 0;
    // An unlisted product and an entry that is not an object both become none here, which the next
    // overload reads as 0.
    return GetDiscount(AsData(store->BaseData()->Find(productId)));
}

int StoreManager::GetDiscount(const std::optional<JsonData>& productData) {
    if (!productData) return 0;
    // Field names inside an entry go through ShortKeysManager, whereas store names and product ids
    // are looked up as given.
    const std::string key = ShortKeysManager::ToShort("Discount");
    try {
        return productData->GetInt(key).value_or(0);
    } catch (const framework::OverflowError& error) {
        framework::Debugger::LogWarning(std::string("StoreManager: a discount is out of range (") +
                                        error.what() + "); it reads as 0");
        return 0;
    }
}

std::vector<std::shared_ptr<Reward>> StoreManager::GetOriginalRewards(std::string_view productId) {
    const framework::JsonEditableData* blob = Blob();
    if (!blob) return {};
    for (const auto& [storeName, storeValue] : *blob->BaseData()) {
        const std::optional<JsonData> store = AsData(&storeValue);
        if (!store) continue;
        const JsonValue* entry = store->BaseData()->Find(productId);
        if (!entry) continue;
        // The try sits inside the loop so that a bad entry only moves the search to the next
        // store.
        try {
            const std::optional<JsonData> product = AsData(entry);
            if (!product) throw std::runtime_error("the entry is not an object");
            // The first entry that parses ends the search even when its list is empty; only an
            // exception passes the product on.
            return ToRewards(*product);
        } catch (const std::exception& error) {
            framework::Debugger::LogWarning("StoreManager: \"" + std::string(productId) +
                                            "\" in the store \"" + storeName + "\" cannot be read (" +
                                            error.what() + "); the next store that lists it serves");
        }
    }
    return {};
}

std::vector<std::shared_ptr<Reward>> StoreManager::ToRewards(const JsonData& productData) {
    const std::string key = ShortKeysManager::ToShort("Rewards");
    const JsonValue* list = productData.BaseData()->Find(key);
    // A missing or null list is an error, unlike an empty one, so GetOriginalRewards can try
    // another store.
    if (!list || list->IsNull())
        throw std::out_of_range("the product entry has no \"" + key + "\" reward list");
    // Going through text gives the caller new Reward objects that share nothing with the
    // catalogue.
    return ToRewards(framework::JsonConverter::To(*list));
}

std::vector<std::shared_ptr<Reward>> StoreManager::ToRewards(std::string_view json) {
    auto rewards =
        framework::CacheSystem::Serializer().Deserialize<std::vector<std::shared_ptr<Reward>>>(json);
    if (!rewards) return {};
    // Callers dereference the rewards without checking, so null elements are dropped here.
    std::erase(*rewards, nullptr);
    return std::move(*rewards);
}

}  // namespace game
