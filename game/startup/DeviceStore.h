#pragma once

#include <memory>

#include "engine/storage/DeviceKeys.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

// The one key-value store of the run. Its device namespace holds what the game writes straight
// into the store ("user", "last_login", "level_en"...); its app namespace backs the settings
// cache. Start-up installs it; until then the first use opens the default file.
// StaticState::ResetAll forgets it.
class DeviceStore {
public:
    static void Install(std::shared_ptr<engine::KeyValueStore> store);
    static std::shared_ptr<engine::KeyValueStore> Shared();
    static engine::DeviceKeys Keys() { return Shared()->Device(); }
};

}  // namespace game
