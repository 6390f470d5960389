/*
 * Looks up by string_view directly, which the map's transparent std::less<> allows.
 */
#include "game/config/ShortKeys.h"

namespace game {

std::string ShortKeys::Get(std::string_view id) const {
    const auto found = _items.find(id);
    return found == _items.end() ? std::string(id) : found->second;
}

}  // namespace game
