#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "game/config/OrderedMap.h"

namespace game {

// How often each product was bought in this installation: {"items": {id: count}} under Key in
// the settings cache's storage, ids in the order of their first purchase.
struct UserPurchases {
    static constexpr std::string_view Key = "user_purchases";
    // Where a text that does not parse is kept before the count starts again.
    static constexpr std::string_view CorruptKey = "user_purchases_corrupt";

    OrderedMap<int> Items;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("items", &UserPurchases::Items),
    };

    // The saved counts; empty when none are saved. A text that does not parse is moved to
    // CorruptKey with a warning and reads as empty.
    static UserPurchases Load();
    // Adds one purchase of the id, saves, and returns the saved text ("" when it could not be saved).
    static std::string Count(std::string_view productId);

    std::string ToJson() const;
};

}  // namespace game
