/*
 * Keeps a purchase count per product id as one JSON text in the cache storage. Count is a full
 * round trip: load, add one, serialise, write back.
 */
#include "game/store/UserPurchases.h"

#include <exception>

#include "engine/json/Json.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"

namespace game {

UserPurchases UserPurchases::Load() {
    framework::IDataStorage& storage = framework::CacheSystem::DataStorage();
    const std::string text = storage.Read<std::string>(std::string(Key), std::string());
    if (text.empty()) return {};
    try {
        return engine::Json::Read<UserPurchases>(text);
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning("UserPurchases: \"" + std::string(Key) + "\" cannot be read (" +
                                        error.what() + "); it is kept as \"" + std::string(CorruptKey) +
                                        "\" and the count starts again");
        // Only a copy is made here; the text under Key stays until the next successful Count
        // overwrites it.
        storage.Write<std::string>(std::string(CorruptKey), text);
        return {};
    }
}

std::string UserPurchases::Count(std::string_view productId) {
    // The try covers loading, serialising and writing, so a storage failure in any of them gives
    // "" instead of an exception.
    try {
        UserPurchases purchases = Load();
        const int* count = purchases.Items.Find(productId);
        // An unknown id counts from 0, so its first purchase stores 1; an id at 2 becomes 3.
        purchases.Items.Set(std::string(productId), (count ? *count : 0) + 1);
        const std::string text = purchases.ToJson();
        framework::CacheSystem::DataStorage().Write<std::string>(std::string(Key), text);
        return text;
    } catch (const std::exception& error) {
        // The counter only feeds the reports; the purchase goes on without it.
        framework::Debugger::LogWarning(std::string("UserPurchases: the purchase of ") +
                                        std::string(productId) + " was not counted (" + error.what() + ")");
        return "";
    }
}

std::string UserPurchases::ToJson() const {
    return engine::Json::Write(*this);
}

}  // namespace game
