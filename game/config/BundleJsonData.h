#pragma once

#include <string>
#include <tuple>

#include "engine/json/Member.h"
#include "game/config/ShopProductJsonData.h"

namespace game {

// A bundle card of the store; "BundlesNew" maps a bundle id to one.
struct BundleJsonData : ShopProductJsonData {
    std::string Title;
    bool IsPopular = false;
    bool IsBestValue = false;
    // The first player level at which the bundle is shown.
    int Level = 0;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("id", &BundleJsonData::ID),
        engine::json::Member("title", &BundleJsonData::Title),
        engine::json::Member("is_popular", &BundleJsonData::IsPopular),
        engine::json::Member("is_best_value", &BundleJsonData::IsBestValue),
        engine::json::Member("lvl", &BundleJsonData::Level),
        engine::json::Member("rws", &BundleJsonData::Rewards),
    };
};

}  // namespace game
