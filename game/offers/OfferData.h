#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/rewards/Reward.h"

namespace game {


// The fields every offer has, in the remote entry and in the player's copy alike.
struct OfferData {
    int Left = 0;
    std::string ID;
    int Discount = 0;
    std::string Asset;
    bool Enabled = true;
    std::vector<std::shared_ptr<Reward>> Rewards;
    // Minutes of one run; -1 runs until the midnight that ends the creation day.
    int Duration = -1;
    int Level = 0;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("Left", &OfferData::Left),
        engine::json::Member("I", &OfferData::ID),
        engine::json::Member("Dsc", &OfferData::Discount),
        engine::json::Member("As", &OfferData::Asset),
        engine::json::Member("En", &OfferData::Enabled),
        engine::json::Member("Rws", &OfferData::Rewards),
        engine::json::Member("Du", &OfferData::Duration),
        engine::json::Member("L", &OfferData::Level),
    };
};

// An offer as the store's discount look-up sees it: only the shared fields.
struct TempOfferData : OfferData {
    TempOfferData() = default;
    explicit TempOfferData(const OfferData& data) : OfferData(data) {}
    static constexpr auto JsonMembers = OfferData::JsonMembers;
};

}  // namespace game
