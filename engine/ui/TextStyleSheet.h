#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine::ui {

// A named pair of markup strings that <style=Name> and </style> stand for.
struct TextStyle {
    std::string name;
    std::string opening;  // e.g. "<b><color=#FFD700>"
    std::string closing;  // e.g. "</color></b>"
};

// The shared style presets of one engine's texts, found by name ignoring case. Changing them
// regenerates every text (the UI system watches Version()).
class TextStyleSheet {
public:
    void Register(TextStyle style);
    void Remove(std::string_view name);
    void Clear();
    // Null when there is no style of that name.
    const TextStyle* Find(std::string_view name) const;
    // Moves on every change.
    unsigned Version() const { return _version; }

private:
    static std::string Key(std::string_view name);
    std::map<std::string, TextStyle> _styles;
    unsigned _version = 0;
};

}  // namespace engine::ui
