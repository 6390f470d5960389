#pragma once

#include <memory>

#include "framework/serialization/KeyValueDataStorage.h"

namespace framework {

// The storage start-up installs: the app namespace of the key-value store, so its keys and the
// keys other code writes straight into the device store never meet, even when the names are
// equal. A missing key reads as none.
class AppPrefsDataStorage final : public KeyValueDataStorage {
public:
    explicit AppPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store);

    using IDataStorage::Read;
    using IDataStorage::Write;

    // None for a missing key; a number as its invariant text.
    std::optional<std::string> Read(std::string_view key) const override;
    void Write(std::string_view key, std::string_view text) override;
};

}  // namespace framework
