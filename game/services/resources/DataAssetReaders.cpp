/*
 * Looks a reader up by type name; the returned pointer aims into the map.
 */
#include "game/services/resources/DataAssetReaders.h"

namespace game {

const DataAssetReaders::Reader* DataAssetReaders::Find(std::string_view type) const {
    const auto it = _readers.find(type);
    return it == _readers.end() ? nullptr : &it->second;
}

}  // namespace game
