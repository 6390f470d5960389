#pragma once

#include <string>
#include <string_view>

namespace game {

// Long field ids to the short keys of remote and saved JSON. The table is the data asset
// "ShortKeys" (data/ShortKeys.json among the streaming assets), loaded on first use and kept for
// the run; without it every id is used unchanged, with one warning.
class ShortKeysManager {
public:
    static constexpr std::string_view AssetPath = "data/ShortKeys.json";

    static std::string ToShort(std::string_view id);
};

}  // namespace game
