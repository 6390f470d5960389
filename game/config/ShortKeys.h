#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"

namespace game {

// The table of short JSON keys under which long field ids are stored, made with the game's data:
// {"type": "ShortKeys", "_items": {"<id>": "<short key>"}}.
struct ShortKeys {
    static constexpr std::string_view TypeName = "ShortKeys";
    std::string type;  // empty when the file names none
    std::map<std::string, std::string, std::less<>> _items;

    const std::map<std::string, std::string, std::less<>>& Items() const { return _items; }
    // The short key of the id, or the id itself when the table has none.
    std::string Get(std::string_view id) const;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("type", &ShortKeys::type),
        engine::json::Member("_items", &ShortKeys::_items),
    };
};

}  // namespace game
