#include "framework/serialization/PlayerPrefsDataStorage.h"

#include "engine/storage/DeviceKeys.h"

namespace framework {

using Space = engine::KeyValueStore::Space;

PlayerPrefsDataStorage::PlayerPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store)
    : _store(std::move(store)) {}

std::optional<std::string> PlayerPrefsDataStorage::Read(std::string_view key) const {
    return _store->Device().GetString(key);
}

void PlayerPrefsDataStorage::Write(std::string_view key, std::string_view text) {
    if (_canSaved) _store->Device().SetString(key, text);
}

void PlayerPrefsDataStorage::Delete(std::string_view key) {
    _store->DeleteKey(Space::Device, key);
}

void PlayerPrefsDataStorage::DeleteAll() {
    _store->DeleteAll(Space::Device);
}

bool PlayerPrefsDataStorage::HasKey(std::string_view key) const {
    return _store->HasKey(Space::Device, key);
}

std::optional<engine::KeyValueStore::Value> PlayerPrefsDataStorage::ReadValue(std::string_view key) const {
    const engine::KeyValueStore::Value* stored = _store->Find(Space::Device, key);
    if (!stored) return std::nullopt;
    return *stored;
}

void PlayerPrefsDataStorage::WriteValue(std::string_view key, engine::KeyValueStore::Value value) {
    _store->Set(Space::Device, key, std::move(value));
}

}  // namespace framework
