/*
 * Describes the store's JSON as plain data: each section is an optional field, and the member
 * table pairs it with the key it is stored under.
 */
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/config/BundleJsonData.h"
#include "game/config/ConsumerRewardJsonData.h"
#include "game/config/ShopBoosterJsonData.h"
#include "game/config/ShopProductJsonData.h"

namespace game {

// The layout of the store. An absent list hides its section; an empty one shows it empty.
struct ShopJsonData {
    // The two single offers are either present or absent; the lists below have a third state,
    // present but empty.
    std::optional<ShopProductJsonData> NoAds;
    std::optional<BundleJsonData> NoAdsStarter;
    std::optional<std::vector<BundleJsonData>> Bundles;
    std::optional<std::vector<ShopProductJsonData>> Coins;
    std::optional<std::vector<ShopBoosterJsonData>> Boosters;
    std::optional<std::vector<ConsumerRewardJsonData>> Daily;
    std::optional<std::vector<ShopProductJsonData>> IapBoosters;

    // A new section needs both a field and an entry here, because this table is what ties a JSON
    // key to its field.
    static constexpr std::tuple JsonMembers{
        engine::json::Member("NoAds", &ShopJsonData::NoAds),
        engine::json::Member("NoAdsStarter", &ShopJsonData::NoAdsStarter),
        engine::json::Member("Bundles", &ShopJsonData::Bundles),
        engine::json::Member("Coins", &ShopJsonData::Coins),
        engine::json::Member("Boosters", &ShopJsonData::Boosters),
        engine::json::Member("Daily", &ShopJsonData::Daily),
        engine::json::Member("IapBoosters", &ShopJsonData::IapBoosters),
    };
};

}  // namespace game
