#pragma once

#include <memory>

#include "framework/serialization/KeyValueDataStorage.h"

namespace framework {

// The default storage: the device namespace of the key-value store, the one other code writes
// straight into (the player record "user" among them). A missing key reads as "".
class PlayerPrefsDataStorage final : public KeyValueDataStorage {
public:
    explicit PlayerPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store);

    using IDataStorage::Read;
    using IDataStorage::Write;

    // "" for a missing key, and for one that holds a number.
    std::optional<std::string> Read(std::string_view key) const override;
    void Write(std::string_view key, std::string_view text) override;
};

}  // namespace framework
