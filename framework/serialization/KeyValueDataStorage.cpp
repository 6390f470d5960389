/*
 * Passes each storage operation to the shared key-value store, limited to the namespace fixed at
 * construction.
 */
#include "framework/serialization/KeyValueDataStorage.h"

namespace framework {

KeyValueDataStorage::KeyValueDataStorage(std::shared_ptr<engine::KeyValueStore> store,
                                         engine::KeyValueStore::Space space)
    : _store(std::move(store)), _space(space) {}

// Deleting does not depend on CanSaved, which holds back writes only.
void KeyValueDataStorage::Delete(std::string_view key) {
    _store->DeleteKey(_space, key);
}

void KeyValueDataStorage::DeleteAll() {
    _store->DeleteAll(_space);
}

bool KeyValueDataStorage::HasKey(std::string_view key) const {
    return _store->HasKey(_space, key);
}

std::optional<engine::KeyValueStore::Value> KeyValueDataStorage::ReadValue(std::string_view key) const {
    const engine::KeyValueStore::Value* stored = _store->Find(_space, key);
    if (!stored) return std::nullopt;
    // Returns a copy, so the caller holds no pointer into the store.
    return *stored;
}

// Does not check CanSaved; the typed Write in IDataStorage does so before calling, and any new
// caller must too.
void KeyValueDataStorage::WriteValue(std::string_view key, engine::KeyValueStore::Value value) {
    _store->Set(_space, key, std::move(value));
}

}  // namespace framework
