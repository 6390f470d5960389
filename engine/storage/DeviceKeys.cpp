/*
 * Passes typed reads and writes to a key-value store with its Device space filled in, turning an
 * absent result into the caller's fallback. The class itself keeps no values.
 */
#include "engine/storage/DeviceKeys.h"

#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

constexpr auto Device = KeyValueStore::Space::Device;

template <typename T, typename Fallback>
T Read(const KeyValueStore& store, std::string_view key, Fallback fallback) {
    const KeyValueStore::Value* value = store.Find(Device, key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    // Fallback is a type of its own because a string_view becomes a std::string only through an
    // explicit conversion, made here when the fallback is needed. A stored float 2.5 read as an
    // int gives the fallback, not 2.
    return typed ? *typed : T(fallback);
}

}  // namespace

std::int32_t DeviceKeys::GetInt(std::string_view key, std::int32_t fallback) const {
    return Read<std::int32_t>(*_store, key, fallback);
}
float DeviceKeys::GetFloat(std::string_view key, float fallback) const {
    return Read<float>(*_store, key, fallback);
}
std::string DeviceKeys::GetString(std::string_view key, std::string_view fallback) const {
    return Read<std::string>(*_store, key, fallback);
}

bool DeviceKeys::SetInt(std::string_view key, std::int32_t value) {
    return _store->Set(Device, key, value);
}
bool DeviceKeys::SetFloat(std::string_view key, float value) {
    return _store->Set(Device, key, value);
}
bool DeviceKeys::SetString(std::string_view key, std::string_view value) {
    // The store's value type holds a std::string, so the viewed text is copied and need not
    // outlive the call.
    return _store->Set(Device, key, std::string(value));
}

bool DeviceKeys::HasKey(std::string_view key) const {
    return _store->HasKey(Device, key);
}
bool DeviceKeys::DeleteKey(std::string_view key) {
    return _store->DeleteKey(Device, key);
}
bool DeviceKeys::DeleteAll() {
    return _store->DeleteAll(Device);
}

}  // namespace engine
