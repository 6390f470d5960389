#pragma once

#include <memory>

#include "framework/serialization/IDataStorage.h"

namespace framework {

// The default storage: the device namespace of the key-value store, the one other code writes
// straight into (the player record "user" among them). A missing key reads as "".
class PlayerPrefsDataStorage final : public IDataStorage {
public:
    explicit PlayerPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store);

    using IDataStorage::Read;
    using IDataStorage::Write;

    bool CanSaved() const override { return _canSaved; }
    void SetCanSaved(bool canSaved) override { _canSaved = canSaved; }
    // "" for a missing key, and for one that holds a number.
    std::optional<std::string> Read(std::string_view key) const override;
    void Write(std::string_view key, std::string_view text) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    bool HasKey(std::string_view key) const override;

protected:
    std::optional<engine::KeyValueStore::Value> ReadValue(std::string_view key) const override;
    void WriteValue(std::string_view key, engine::KeyValueStore::Value value) override;

private:
    std::shared_ptr<engine::KeyValueStore> _store;
    bool _canSaved = true;
};

}  // namespace framework
