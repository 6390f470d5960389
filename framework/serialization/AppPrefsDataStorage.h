#pragma once

#include <memory>

#include "framework/serialization/IDataStorage.h"

namespace framework {

// The storage start-up installs: the app namespace of the key-value store, so its keys and the
// keys other code writes straight into the device store never meet, even when the names are
// equal. A missing key reads as none.
class AppPrefsDataStorage final : public IDataStorage {
public:
    explicit AppPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store);

    using IDataStorage::Read;
    using IDataStorage::Write;

    bool CanSaved() const override { return _canSaved; }
    void SetCanSaved(bool canSaved) override { _canSaved = canSaved; }
    // None for a missing key; a number as its invariant text.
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
