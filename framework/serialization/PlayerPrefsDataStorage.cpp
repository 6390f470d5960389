/*
 * Reads and writes text in the device space of a shared key-value store; reads go straight
 * through, while a write is silently dropped when CanSaved() says no.
 */
#include "framework/serialization/PlayerPrefsDataStorage.h"

#include "engine/storage/DeviceKeys.h"

namespace framework {

PlayerPrefsDataStorage::PlayerPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store)
    : KeyValueDataStorage(std::move(store), engine::KeyValueStore::Space::Device) {}

std::optional<std::string> PlayerPrefsDataStorage::Read(std::string_view key) const {
    return Store().Device().GetString(key);
}

void PlayerPrefsDataStorage::Write(std::string_view key, std::string_view text) {
    if (CanSaved()) Store().Device().SetString(key, text);
}

}  // namespace framework
