#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/util/MonthNames.h"

namespace engine::i18n {

struct CultureData;

// The conventions of one language and region: month names, the decimal separator, upper-casing.
// Only the game's languages (en, tr, es, pt) and the invariant culture are known.
class Culture {
public:
    // The culture-neutral conventions (English month names, "." for decimals); its name is "".
    static Culture Invariant();
    // The fallback for an unknown or missing culture.
    static Culture Default() { return *TryFromName("en-US"); }

    // Reads "tr", "tr-TR", "tr_TR.UTF-8", "pt_BR@latin": the language picks the data, a missing
    // region takes the language's usual one. Nullopt for unknown languages and for "", "C", "POSIX".
    static std::optional<Culture> TryFromName(std::string_view name);
    // As TryFromName, falling back to Default(); an unknown language is logged.
    static Culture FromName(std::string_view name);

    const std::string& Name() const { return _name; }  // "tr-TR"
    std::string_view LanguageCode() const;             // "tr"
    bool IsInvariant() const { return _name.empty(); }

    // month 1..12; throws std::out_of_range otherwise.
    std::string_view MonthName(int month) const;
    std::string_view DecimalSeparator() const;
    // The month names in the form date patterns take ("d MMMM", "MMMM").
    MonthNames Months() const;

    // Upper-cases UTF-8 over ASCII, Latin-1 and Latin Extended-A; other characters and
    // ill-formed bytes are kept. Turkish maps i to İ; ı becomes I everywhere.
    std::string ToUpper(std::string_view text) const;
    static std::string ToUpperInvariant(std::string_view text);

private:
    Culture(std::string name, const CultureData* data) : _name(std::move(name)), _data(data) {}

    std::string _name;
    const CultureData* _data;
};

}  // namespace engine::i18n
