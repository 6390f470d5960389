#pragma once

#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/config/RawJsonList.h"

namespace game {

// The rewards of a chapter end or of a daily-puzzle gift.
struct ChapterBundleJsonData {
    RawJsonList Rewards;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("rws", &ChapterBundleJsonData::Rewards),
    };
};

}  // namespace game
