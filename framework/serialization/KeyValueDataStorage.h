#pragma once

#include <memory>

#include "engine/storage/KeyValueStore.h"
#include "framework/serialization/IDataStorage.h"

namespace framework {

// A storage over one namespace of the key-value store; how a text is read and written is left to
// the namespace's own storage.
class KeyValueDataStorage : public IDataStorage {
public:
    KeyValueDataStorage(std::shared_ptr<engine::KeyValueStore> store, engine::KeyValueStore::Space space);

    using IDataStorage::Read;
    using IDataStorage::Write;

    bool CanSaved() const override { return _canSaved; }
    void SetCanSaved(bool canSaved) override { _canSaved = canSaved; }
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    bool HasKey(std::string_view key) const override;

protected:
    std::optional<engine::KeyValueStore::Value> ReadValue(std::string_view key) const override;
    void WriteValue(std::string_view key, engine::KeyValueStore::Value value) override;

    engine::KeyValueStore& Store() const { return *_store; }
    engine::KeyValueStore::Space Space() const { return _space; }

private:
    std::shared_ptr<engine::KeyValueStore> _store;
    engine::KeyValueStore::Space _space;
    bool _canSaved = true;
};

}  // namespace framework
