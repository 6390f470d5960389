/*
 * Reads values of the app namespace as text, whatever kind they were stored as, and writes text
 * back as strings.
 */
#include "framework/serialization/AppPrefsDataStorage.h"

#include <charconv>

namespace framework {

AppPrefsDataStorage::AppPrefsDataStorage(std::shared_ptr<engine::KeyValueStore> store)
    : KeyValueDataStorage(std::move(store), engine::KeyValueStore::Space::App) {}

std::optional<std::string> AppPrefsDataStorage::Read(std::string_view key) const {
    const engine::KeyValueStore::Value* stored = Store().Find(Space(), key);
    if (!stored) return std::nullopt;
    // Text is returned as stored; only numbers need formatting.
    if (const auto* text = std::get_if<std::string>(stored)) return *text;
    char digits[32];
    char* end = nullptr;
    if (const auto* integer = std::get_if<std::int32_t>(stored)) {
        end = std::to_chars(digits, digits + sizeof digits, *integer).ptr;
    } else {
        // Float is the one kind left here, and std::get would throw for another. to_chars ignores
        // the locale and gives the shortest exact form, so 2.0 reads as "2".
        end = std::to_chars(digits, digits + sizeof digits, std::get<float>(*stored)).ptr;
    }
    // to_chars adds no terminating zero, so the end pointer sets the length.
    return std::string(digits, end);
}

void AppPrefsDataStorage::Write(std::string_view key, std::string_view text) {
    // This goes straight to the store, so it must check CanSaved itself.
    if (CanSaved()) Store().Set(Space(), key, std::string(text));
}

}  // namespace framework
