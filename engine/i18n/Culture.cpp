/*
 * Holds the fixed table of language conventions and answers questions about months, decimals and
 * upper-casing from it. A Culture is a name plus a pointer into constant data, so copies are cheap
 * and the views it returns outlive it. Locale names are reduced to a language, which selects the
 * row, and a region, which only shapes the name. Upper-casing decodes UTF-8 one character at a
 * time, maps it and encodes it again.
 */
#include "engine/i18n/Culture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/i18n/Utf8.h"

namespace engine::i18n {

struct CultureData {
    std::string_view language;
    std::string_view region;  // the usual region when a name gives none
    std::array<std::string_view, 12> months;
    std::string_view decimalSeparator;
    bool turkishCasing;
};

namespace {

constexpr CultureData InvariantData{"",
                                    "",
                                    {"January", "February", "March", "April", "May", "June", "July", "August",
                                     "September", "October", "November", "December"},
                                    ".",
                                    false};

// Language codes must be lower case, since names are lowered before the comparison. The "en" row
// must stay: Default() dereferences the lookup of "en-US" without a check.
constexpr std::array<CultureData, 4> Cultures{{
    {"en",
     "US",
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
      "November", "December"},
     ".",
     false},
    {"tr",
     "TR",
     {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım",
      "Aralık"},
     ",",
     true},
    {"es",
     "ES",
     {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
      "noviembre", "diciembre"},
     ",",
     false},
    {"pt",
     "BR",
     {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
      "novembro", "dezembro"},
     ",",
     false},
}};

// Returns the character itself when it has no mapping here, as with ß.
char32_t UpperOf(char32_t c, bool turkish) {
    if (c >= 'a' && c <= 'z') return (turkish && c == 'i') ? U'\u0130' : c - 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return U'\u039C';  // micro sign → Greek capital mu
    // The range skips F7, the division sign, whose partner 0x20 below is the multiplication sign
    // and not a letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return U'\u0178';
    // Dotless ı is handled here because it and İ (0x130) don't form a pair; the ranges below leave
    // both out.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';  // long s
    // Latin Extended-A pairs: upper then lower, except in the two runs that start on an odd code point.
    const bool evenUpper =
        (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    // Example: ş (0x15F) is odd in an even-upper run and gives 0x15E, while ž (0x17E) is even in
    // an odd-upper run and gives 0x17D.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper && (c % 2 == 1)) return c - 1;
    if (oddUpper && (c % 2 == 0)) return c - 1;
    return c;
}

std::string Upper(std::string_view text, bool turkish) {
    std::string out;
    // The result can be longer than the text: Turkish "i" grows from one byte to two. The extra
    // room is only a hint.
    out.reserve(text.size() + 4);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (auto cp = Utf8::Decode(text, pos)) {
            Utf8::Append(out, UpperOf(*cp, turkish));
        } else {
            // A failed decode has moved pos past the offending byte, which is copied unchanged.
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, and char may be signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

}  // namespace

Culture Culture::Invariant() {
    return Culture("", &InvariantData);
}

std::optional<Culture> Culture::TryFromName(std::string_view name) {
    // Drop the codeset and modifier of a POSIX locale ("tr_TR.UTF-8", "pt_BR@latin").
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t cut = name.find_first_of("-_");
    const std::string language = Lower(name.substr(0, cut));
    // Everything after the first separator is taken as the region, so "en-Latn-US" yields
    // "LATN-US", which fails the two-letter test below and becomes "US".
    std::string region = cut == std::string_view::npos ? std::string() : UpperAscii(name.substr(cut + 1));
    for (const auto& data : Cultures) {
        if (data.language != language) continue;
        if (region.empty() || region.size() != 2 ||
            !std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalpha(c); })) {
            region = std::string(data.region);
        }
        // A well-formed region is kept even if the table doesn't list it: "en_GB" is named "en-GB"
        // but uses the "en" row.
        return Culture(language + "-" + region, &data);
    }
    return std::nullopt;
}

Culture Culture::FromName(std::string_view name) {
    if (auto culture = TryFromName(name)) return *culture;
    const std::string_view bare = name.substr(0, name.find_first_of(".@"));
    // An empty name, "C" and "POSIX" mean that no language was chosen, so they fall back without a
    // warning.
    if (!bare.empty() && bare != "C" && bare != "POSIX") {
        Log::Warning("no culture data for \"" + std::string(bare) + "\"; using " + Default().Name());
    }
    return Default();
}

std::string_view Culture::LanguageCode() const {
    return _data->language;
}

std::string_view Culture::MonthName(int month) const {
    // Checked before the subtraction, since month 0 would otherwise turn into a huge index.
    if (month < 1 || month > 12)
        throw std::out_of_range("month " + std::to_string(month) + " is not 1 to 12");
    return _data->months[static_cast<std::size_t>(month - 1)];
}

std::string_view Culture::DecimalSeparator() const {
    return _data->decimalSeparator;
}

std::string Culture::ToUpper(std::string_view text) const {
    return Upper(text, _data->turkishCasing);
}

std::string Culture::ToUpperInvariant(std::string_view text) {
    return Upper(text, false);
}

}  // namespace engine::i18n

namespace engine::i18n {

// Copies the names into owned strings, January first.
MonthNames Culture::Months() const {
    std::array<std::string, 12> names;
    for (int month = 1; month <= 12; ++month) names[month - 1] = std::string(MonthName(month));
    return MonthNames(names);
}

}  // namespace engine::i18n
