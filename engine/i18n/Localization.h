#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/i18n/Culture.h"
#include "engine/loop/EngineSystem.h"

namespace engine::i18n {

struct Language {
    std::string_view code;  // "tr"
    std::string_view name;  // "Turkish"
};

inline constexpr std::array<Language, 4> KnownLanguages{{
    {"en", "English"},
    {"tr", "Turkish"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
}};

using Tokens = std::map<std::string, std::string, std::less<>>;

// The current language, its translation tables and the current culture. A table is
// <directory>/<code>.json, one JSON object of term → phrase; a phrase may hold named tokens
// written {NAME}. A term missing from the current table falls back to English, then to itself.
class Localization final : public EngineSystem {
public:
    explicit Localization(Engine& engine);

    static constexpr std::string_view DefaultLanguage = "en";
    static bool IsKnown(std::string_view code);
    // "tr_TR.UTF-8" → "tr"; "" when the locale names no language we know.
    static std::string LanguageFromLocale(std::string_view locale);
    // The English name of a known code ("English"), "" otherwise.
    static std::string_view NameOf(std::string_view code);

    const std::string& LanguageCode() const { return _language; }
    std::string_view LanguageName() const { return NameOf(_language); }
    // False, logged and nothing changed for an unknown code.
    bool SetLanguage(std::string_view code);
    // Raised with the new code after a change; text bindings refresh on it.
    Event<const std::string&> LanguageChanged;

    // Tables are read from here (reread on the next lookup).
    void SetTablesDirectory(std::string directory);

    std::string Translate(std::string_view term);
    bool HasTerm(std::string_view term);
    // Translate, then fill the tokens.
    std::string Phrase(std::string_view term, const Tokens& tokens);
    // Replaces each {NAME} found in tokens, in one pass; other braces stay as they are.
    static std::string ReplaceTokens(std::string_view text, const Tokens& tokens);

    const Culture& CurrentCulture() const { return _culture; }
    void SetCulture(Culture culture) { _culture = std::move(culture); }

private:
    using Table = std::unordered_map<std::string, std::string>;
    const Table& TableFor(const std::string& code);
    std::optional<std::string> Lookup(std::string_view term);

    std::string _language{DefaultLanguage};
    Culture _culture = Culture::Default();
    std::string _directory;
    std::unordered_map<std::string, Table> _tables;  // loaded on first use, by code
    std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine::i18n
