/*
 * Looks up phrases by term in JSON tables, one per language, and fills named tokens in them.
 * Translate and HasTerm both go through Lookup, which tries the current language and then English,
 * loading each table on first use. Changing the language leaves loaded tables in place and raises
 * an event, while changing the directory drops them. The culture is held separately and does not
 * follow the language.
 */
#include "engine/i18n/Localization.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::i18n {

Localization::Localization(Engine&) : _directory(std::string(QUADRELLE_SOURCE_ASSETS) + "/i18n") {}

bool Localization::IsKnown(std::string_view code) {
    return !NameOf(code).empty();
}

std::string_view Localization::NameOf(std::string_view code) {
    for (const auto& language : KnownLanguages) {
        if (language.code == code) return language.name;
    }
    return {};
}

std::string Localization::LanguageFromLocale(std::string_view locale) {
    std::string code(locale.substr(0, locale.find_first_of("_-.@")));
    // Lowered so that "TR_tr" matches too. A locale such as "C" becomes "c", which is not known,
    // and gives an empty result.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return IsKnown(code) ? code : std::string();
}

bool Localization::SetLanguage(std::string_view code) {
    if (!IsKnown(code)) {
        Log::Warning("unknown language \"" + std::string(code) + "\"; keeping " + _language);
        return false;
    }
    // Choosing the current language again succeeds without raising the event.
    if (code == _language) return true;
    // Stored before the event is raised, so a handler that translates already gets the new
    // language.
    _language = std::string(code);
    LanguageChanged.Raise(_language);
    return true;
}

void Localization::SetTablesDirectory(std::string directory) {
    _directory = std::move(directory);
    // The next lookup rereads from the new folder. References returned by TableFor end here, and
    // no event is raised.
    _tables.clear();
}

const Localization::Table& Localization::TableFor(const std::string& code) {
    auto found = _tables.find(code);
    if (found != _tables.end()) return found->second;
    // The entry is made before the file is opened, so a missing or broken table stays as an empty
    // one and is neither reopened nor logged on each lookup.
    Table& table = _tables[code];
    const std::string path = _directory + "/" + code + ".json";
    std::ifstream in(path);
    if (!in) {
        Log::Warning("no translation table for \"" + code + "\" at " + path);
        return table;
    }
    try {
        const auto json = nlohmann::json::parse(in);
        if (!json.is_object()) throw std::runtime_error("the table is not a JSON object");
        for (const auto& [term, phrase] : json.items()) {
            if (phrase.is_string()) {
                table.emplace(term, phrase.get<std::string>());
            } else {
                Log::Warning("translation of \"" + term + "\" in " + path + " is not a text; skipped");
            }
        }
    } catch (const std::exception& e) {
        // A table that fails to load ends up empty, so its terms fall through to English.
        table.clear();
        Log::Error("cannot read translation table " + path + ": " + e.what());
    }
    return table;
}

std::optional<std::string> Localization::Lookup(std::string_view term) {
    const std::string key(term);
    // With English current, the same cached table is simply searched twice. An empty phrase counts
    // as found and stops the fallback.
    for (const std::string& code : {_language, std::string(DefaultLanguage)}) {
        const Table& table = TableFor(code);
        if (auto it = table.find(key); it != table.end()) return it->second;
    }
    return std::nullopt;
}

bool Localization::HasTerm(std::string_view term) {
    return Lookup(term).has_value();
}

std::string Localization::Translate(std::string_view term) {
    if (auto phrase = Lookup(term)) return *phrase;
    // insert reports whether the term was new, so each missing term is logged once, even if the
    // language changes later.
    if (_reportedMissing.insert(std::string(term)).second) {
        Log::Warning("no translation of \"" + std::string(term) + "\" in " + _language + " or " +
                     std::string(DefaultLanguage));
    }
    return std::string(term);
}

std::string Localization::Phrase(std::string_view term, const Tokens& tokens) {
    return ReplaceTokens(Translate(term), tokens);
}

std::string Localization::ReplaceTokens(std::string_view text, const Tokens& tokens) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('{', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // Inserted values are not scanned again, so braces inside a value stay as they are.
        if (auto it = tokens.find(name); it != tokens.end()) {
            out += it->second;
            pos = close + 1;
        } else {
            // Not a token of ours: keep the brace and look again from just after it.
            out += '{';
            // Moving one character on lets an inner token match: with NAME = Ada, "{{NAME}" first
            // tries "{NAME", keeps one brace, then gives "{Ada".
            pos = open + 1;
        }
    }
    // Adds what is left after the last token, including an opening brace that is never closed.
    out.append(text.substr(pos));
    return out;
}

}  // namespace engine::i18n
