/*
 * Passes typed reads and writes to a key-value store with its App space filled in, so keys here
 * never meet those of the Device space. No value is kept in this class; the store's maps and its
 * open transaction decide what a call sees.
 */
#include "engine/storage/AppKeys.h"

#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

constexpr auto App = KeyValueStore::Space::App;

template <typename T>
std::optional<T> Read(const KeyValueStore& store, std::string_view key) {
    // Find returns a pointer into the store's map, so the value is copied out before returning.
    // There is no conversion: an int 3 read as a float gives none.
    const KeyValueStore::Value* value = store.Find(App, key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? std::optional<T>(*typed) : std::nullopt;
}

}  // namespace

std::optional<std::int32_t> AppKeys::GetInt(std::string_view key) const {
    return Read<std::int32_t>(*_store, key);
}
std::optional<float> AppKeys::GetFloat(std::string_view key) const {
    return Read<float>(*_store, key);
}
std::optional<std::string> AppKeys::GetString(std::string_view key) const {
    return Read<std::string>(*_store, key);
}

bool AppKeys::SetInt(std::string_view key, std::int32_t value) {
    return _store->Set(App, key, value);
}
bool AppKeys::SetFloat(std::string_view key, float value) {
    return _store->Set(App, key, value);
}
bool AppKeys::SetString(std::string_view key, std::string_view value) {
    return _store->Set(App, key, std::string(value));
}

bool AppKeys::HasKey(std::string_view key) const {
    return _store->HasKey(App, key);
}
bool AppKeys::DeleteKey(std::string_view key) {
    return _store->DeleteKey(App, key);
}
bool AppKeys::DeleteAll() {
    return _store->DeleteAll(App);
}

}  // namespace engine
