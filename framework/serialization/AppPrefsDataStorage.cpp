#include "framework/serialization/AppPrefsDataStorage.h"

#include <charconv>

namespace framework {

using Space = engine::KeyValueStore::Space;

AppPrefsDataStorage::AppPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store)
    : _store(std::move(store)) {}

std::optional<std::string> AppPrefsDataStorage::Read(std::string_view key) const {
    const engine::KeyValueStore::Value* stored = _store->Find(Space::App, key);
    if (!stored) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(stored)) return *text;
    char digits[32];
    char* end = nullptr;
    if (const auto* integer = std::get_if<std::int32_t>(stored)) {
        end = std::to_chars(digits, digits + sizeof digits, *integer).ptr;
    } else {
        end = std::to_chars(digits, digits + sizeof digits, std::get<float>(*stored)).ptr;
    }
    return std::string(digits, end);
}

void AppPrefsDataStorage::Write(std::string_view key, std::string_view text) {
    if (_canSaved) _store->Set(Space::App, key, std::string(text));
}

void AppPrefsDataStorage::Delete(std::string_view key) {
    _store->DeleteKey(Space::App, key);
}

void AppPrefsDataStorage::DeleteAll() {
    _store->DeleteAll(Space::App);
}

bool AppPrefsDataStorage::HasKey(std::string_view key) const {
    return _store->HasKey(Space::App, key);
}

std::optional<engine::KeyValueStore::Value> AppPrefsDataStorage::ReadValue(std::string_view key) const {
    const engine::KeyValueStore::Value* stored = _store->Find(Space::App, key);
    if (!stored) return std::nullopt;
    return *stored;
}

void AppPrefsDataStorage::WriteValue(std::string_view key, engine::KeyValueStore::Value value) {
    _store->Set(Space::App, key, std::move(value));
}

}  // namespace framework
