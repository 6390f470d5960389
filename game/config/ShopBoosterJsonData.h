#pragma once

#include <optional>
#include <tuple>

#include "engine/json/Member.h"
#include "game/config/RawJson.h"

namespace game {

// A booster row of the store paid with a consumer (as a rule coins).
struct ShopBoosterJsonData {
    std::optional<RawJson> Reward;
    std::optional<RawJson> Consumer;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("rw", &ShopBoosterJsonData::Reward),
        engine::json::Member("c", &ShopBoosterJsonData::Consumer),
    };
};

}  // namespace game
