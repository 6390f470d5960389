#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace framework {

// The value kinds the device store keeps.
template <class T>
concept StoredValue = std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, std::string>;

// The key-value storage under the settings cache: text, integers and floats by key. Typed reads
// and writes of any other kind do not compile.
class IDataStorage {
public:
    virtual ~IDataStorage() = default;

    // Whether writes are carried out; true from construction.
    virtual bool CanSaved() const = 0;
    virtual void SetCanSaved(bool canSaved) = 0;

    // The stored value as text. A missing key gives "" or none, as the storage says.
    virtual std::optional<std::string> Read(std::string_view key) const = 0;
    // Stores the text; dropped while CanSaved is false.
    virtual void Write(std::string_view key, std::string_view text) = 0;

    // The stored value, or defaultValue for a missing key or one holding another kind.
    template <StoredValue T>
    T Read(std::string_view key, T defaultValue) const {
        if (std::optional<engine::KeyValueStore::Value> stored = ReadValue(key)) {
            if (const T* typed = std::get_if<T>(&*stored)) return *typed;
        }
        return defaultValue;
    }
    // Dropped while CanSaved is false.
    template <StoredValue T>
    void Write(std::string_view key, const T& value) {
        if (CanSaved()) WriteValue(key, value);
    }

    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool HasKey(std::string_view key) const = 0;

protected:
    virtual std::optional<engine::KeyValueStore::Value> ReadValue(std::string_view key) const = 0;
    virtual void WriteValue(std::string_view key, engine::KeyValueStore::Value value) = 0;
};

}  // namespace framework
