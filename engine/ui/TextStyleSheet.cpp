/*
 * Files styles under lower-cased names and moves a version counter as it changes them, so a reader
 * can compare two numbers instead of the contents.
 */
#include "engine/ui/TextStyleSheet.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

std::string TextStyleSheet::Key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

void TextStyleSheet::Register(TextStyle style) {
    // Taken before style is moved from. "Gold" and "GOLD" both give "gold", so the later one
    // replaces the earlier.
    std::string key = Key(style.name);
    _styles[std::move(key)] = std::move(style);
    ++_version;
}

void TextStyleSheet::Remove(std::string_view name) {
    if (_styles.erase(Key(name)) > 0) ++_version;
}

void TextStyleSheet::Clear() {
    _styles.clear();
    ++_version;
}

const TextStyle* TextStyleSheet::Find(std::string_view name) const {
    const auto found = _styles.find(Key(name));
    return found == _styles.end() ? nullptr : &found->second;
}

}  // namespace engine::ui
