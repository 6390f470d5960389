/*
 * Writes dates as text and reads them back, by pattern or in two fixed forms. Format and
 * ParseExact both start from Tokenize, so a pattern means the same fields in both directions, and
 * a bad pattern throws FormatError. Reading moves a Reader over the text and gathers values in
 * Fields; Fields::Make then settles defaults, checks the ranges and builds the DateTime. Text that
 * doesn't fit gives nullopt rather than an exception. Parse takes no pattern and tries the ISO
 * form, then the general one.
 */
#include "engine/util/DateTimeFormat.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/util/FormatError.h"
#include "engine/util/WallClock.h"

namespace engine {

namespace {

// A pattern field (letter and run length) or, when letter is 0, literal text.
struct Token {
    char letter = 0;
    int count = 0;
    std::string literal;
};

std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    // Neighbouring literal characters join into one token, however they were quoted. ParseExact
    // relies on this when it looks at the last character of a literal for a point.
    auto addLiteral = [&](char c) {
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        tokens.back().literal.push_back(c);
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes the text, so the other kind can stand inside it.
            std::size_t j = i + 1;
            for (; j < pattern.size() && pattern[j] != c; ++j) {
                // A backslash inside quotes takes the next character as it is, even the closing
                // quote.
                if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                addLiteral(pattern[j]);
            }
            if (j >= pattern.size())
                throw FormatError("date pattern \"" + std::string(pattern) + "\" has an unclosed quote");
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size())
                throw FormatError("date pattern \"" + std::string(pattern) + "\" ends with a backslash");
            addLiteral(pattern[i + 1]);
            i += 2;
        } else if (c == '%') {
            // Marks a one-letter pattern as custom; it has no text of its own.
            ++i;
        } else if (std::string_view("yMdHhmsfFt").find(c) != std::string_view::npos) {
            // A run of one letter is one field, and its length picks the form: "HHmm" gives H with
            // 2 and m with 2.
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            const int count = static_cast<int>(j - i);
            // A tick is 100 ns, so seven digits show everything there is. Format and ReadField
            // also use 7 minus the digit count as a power of ten, which must not go below 0.
            if ((c == 'f' || c == 'F') && count > 7)
                throw FormatError("date pattern \"" + std::string(pattern) +
                                  "\" asks for more than 7 fraction digits");
            // Four or more M pass, as the full month name; one or two of either letter are
            // numbers.
            if ((c == 'M' && count == 3) || (c == 'd' && count >= 3))
                throw FormatError("date pattern \"" + std::string(pattern) +
                                  "\" uses abbreviated or day names, which are not supported");
            tokens.push_back({c, count, {}});
            i = j;
        } else if (c == 'z' || c == 'K' || c == 'g') {
            // Letters with a meaning that isn't handled are refused rather than printed as text,
            // so a pattern can't go wrong unnoticed.
            throw FormatError("date pattern \"" + std::string(pattern) + "\" uses '" + std::string(1, c) +
                              "', which is not supported; quote it to use it as text");
        } else {
            // Anything else stands for itself, ':' and '/' included.
            addLiteral(c);
            ++i;
        }
    }
    return tokens;
}

// Picks the form of month names: "d MMMM" writes the genitive one, "MMMM yyyy" the plain one.
bool HasDayNumber(const std::vector<Token>& tokens) {
    for (const auto& t : tokens)
        if (t.letter == 'd') return true;
    return false;
}

// Pads with zeros but never shortens: 7 with two digits gives "07", 12 with one gives "12".
void AppendNumber(std::string& out, long long value, int minimumDigits) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*lld", minimumDigits, value);
    out += buffer;
}

// Used for 0 to 7, where the result fits an int; 0 gives 1.
constexpr int Pow10(int n) {
    int p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for a negative char, which a byte above
    // 127 may be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A cursor over text being read.
struct Reader {
    std::string_view text;
    // Moves only past characters that were matched, so it never exceeds text.size(); substr would
    // throw beyond that.
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Peek(char c) const { return pos < text.size() && text[pos] == c; }
    bool PeekDigit() const {
        return pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]));
    }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos;
        return true;
    }
    bool TakeWord(std::string_view word) {
        // Near the end substr gives a shorter piece, which then fails on its length.
        if (!SameIgnoringAsciiCase(text.substr(pos, word.size()), word)) return false;
        pos += word.size();
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> Digits(int minDigits, int maxDigits) {
        // Takes as many digits as it may: with a maximum of 2, "123" gives 12 and leaves "3". On
        // failure the digits read stay consumed, so callers must give up. With a minimum of 0 it
        // can't fail and may give 0. Callers ask for at most 7 digits, so value doesn't overflow.
        int value = 0;
        int n = 0;
        while (n < maxDigits && PeekDigit()) {
            value = value * 10 + (text[pos++] - '0');
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return value;
    }
    // Any number of fraction digits as ticks, rounded half up at the seventh.
    std::int64_t FractionTicks() {
        // "5" becomes 5000000. "12345678" keeps 1234567 and its eighth digit rounds it to 1234568;
        // later digits are skipped. "99999995" gives 10000000, a whole second, which Make carries
        // over by adding ticks.
        std::int64_t ticks = 0;
        int n = 0;
        bool roundUp = false;
        for (; PeekDigit(); ++pos, ++n) {
            const int digit = text[pos] - '0';
            if (n < 7)
                ticks = ticks * 10 + digit;
            else if (n == 7)
                roundUp = digit >= 5;
        }
        for (; n < 7; ++n) ticks *= 10;
        return ticks + (roundUp ? 1 : 0);
    }
};

// Fields gathered while reading; each may be given once.
struct Fields {
    // Optional, so that a field not given differs from a zero. The 12-hour value stays apart from
    // hour because AM or PM may be read after it.
    std::optional<int> year, month, day, hour, hour12, minute, second;
    std::optional<bool> pm;
    std::int64_t fraction = 0;

    static bool Set(std::optional<int>& field, int value) {
        // A repeated field is accepted when both values agree: "05" twice for the day passes, "05"
        // and "06" fail.
        if (field && *field != value) return false;
        field = value;
        return true;
    }

    std::optional<DateTime> Make(DateTimeKind kind) const {
        int h = hour.value_or(0);
        if (hour12) {
            if (*hour12 < 1 || *hour12 > 12) return std::nullopt;
            // The remainder turns 12 into 0, so 12 AM is hour 0 and 12 PM is 12. Without AM or PM
            // the morning is assumed.
            h = *hour12 % 12 + (pm.value_or(false) ? 12 : 0);
            if (hour && *hour != h) return std::nullopt;
        } else if (pm && hour && (*hour >= 12) != *pm) {
            // A 24-hour value must agree with its AM or PM: 13 with AM fails.
            return std::nullopt;
        }
        int y = 1, mo = month.value_or(1), d = day.value_or(1);
        if (year) {
            y = *year;
        } else {
            // Text without a year gets the current one from WallClock. If month and day are
            // missing too, it means today, so "HH:mm" gives a time today; if only one of them is
            // missing, that one stays 1.
            const DateTime today = WallClock::Now();
            y = today.Year();
            if (!month && !day) mo = today.Month(), d = today.Day();
        }
        // Checked here because the constructor would throw, while unfit text should give nullopt.
        // 29 February without a year thus passes only in a leap year.
        if (!DateTime::IsValid(y, mo, d, h, minute.value_or(0), second.value_or(0))) return std::nullopt;
        const DateTime whole(y, mo, d, h, minute.value_or(0), second.value_or(0), kind);
        // A fraction rounded up can carry past the last tick of year 9999.
        if (fraction > DateTime::MaxTicks - whole.Ticks()) return std::nullopt;
        return whole.AddTicks(fraction);
    }
};

// The years 00-29 are this century's, 30-99 the last one's.
int FullYear(int twoDigits) {
    // Format writes only the year modulo 100 for "yy", so just 1930 to 2029 come back unchanged:
    // 29 gives 2029, 30 gives 1930.
    return twoDigits + (twoDigits <= 29 ? 2000 : 1900);
}

// Tries all names and keeps the longest match. If a month has "Mart" and "Marta", stopping at the
// shorter would leave an "a" that the rest of the pattern can't match. Empty names never win, as a
// match must be longer than bestLength.
bool ReadMonthName(Reader& in, const MonthNames& months, bool genitive, Fields& fields) {
    int best = -1;
    std::size_t bestLength = 0;
    for (int m = 0; m < 12; ++m) {
        for (const auto* name : {&months.names[m], &months.genitive[m]}) {
            // The plain form is accepted beside a day number too; the genitive one only there.
            if (name == &months.genitive[m] && !genitive) continue;
            if (name->size() > bestLength &&
                SameIgnoringAsciiCase(in.text.substr(in.pos, name->size()), *name)) {
                best = m;
                bestLength = name->size();
            }
        }
    }
    if (best < 0) return false;
    in.pos += bestLength;
    return Fields::Set(fields.month, best + 1);
}

bool ReadField(Reader& in, const Token& token, const MonthNames& months, bool genitive, Fields& fields) {
    const int count = token.count;
    // One letter reads one or two digits, more letters exactly two. As the one-letter form takes a
    // second digit whenever there is one, fields without a separator need the form "HHmm".
    const int minDigits = count == 1 ? 1 : 2;
    switch (token.letter) {
        case 'y': {
            // Three or more y read exactly four digits; shorter forms go through FullYear.
            if (count >= 3) {
                auto v = in.Digits(4, 4);
                return v && Fields::Set(fields.year, *v);
            }
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.year, FullYear(*v));
        }
        case 'M': {
            if (count >= 4) return ReadMonthName(in, months, genitive, fields);
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.month, *v);
        }
        case 'd': {
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.day, *v);
        }
        case 'H': {
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.hour, *v);
        }
        case 'h': {
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.hour12, *v);
        }
        case 'm': {
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.minute, *v);
        }
        case 's': {
            auto v = in.Digits(minDigits, 2);
            return v && Fields::Set(fields.second, *v);
        }
        case 'f':
        case 'F': {
            const std::size_t start = in.pos;
            // 'f' needs exactly count digits, 'F' takes up to count and may find none.
            auto v = in.Digits(token.letter == 'f' ? count : 0, count);
            if (!v) return false;
            const int digits = static_cast<int>(in.pos - start);
            // Scaled by the digits actually read: "25" gives 25 * 100000 = 2500000 ticks, a
            // quarter of a second.
            fields.fraction = static_cast<std::int64_t>(*v) * Pow10(7 - digits);
            return true;
        }
        case 't': {
            bool pm;
            if (in.TakeWord(count == 1 ? "A" : "AM"))
                pm = false;
            else if (in.TakeWord(count == 1 ? "P" : "PM"))
                pm = true;
            else
                return false;
            if (fields.pm && *fields.pm != pm) return false;
            fields.pm = pm;
            return true;
        }
        default:
            return false;
    }
}

// Reads "Z", "+hh", "+hhmm" or "+hh:mm" (or '-') as minutes east of UTC.
std::optional<int> ReadZone(Reader& in) {
    if (in.Take('Z') || in.Take('z')) return 0;
    int sign;
    if (in.Take('+'))
        sign = 1;
    else if (in.Take('-'))
        sign = -1;
    else
        return std::nullopt;
    auto hours = in.Digits(2, 2);
    if (!hours) return std::nullopt;
    int minutes = 0;
    // Minutes may be left out, but not after a colon: "+05" and "+0530" pass, "+05:" fails.
    const bool colon = in.Take(':');
    if (colon || in.PeekDigit()) {
        auto m = in.Digits(2, 2);
        if (!m) return std::nullopt;
        minutes = *m;
    }
    if (*hours > 14 || minutes > 59) return std::nullopt;
    // The sign covers the minutes as well: "-05:30" gives -330.
    return sign * (*hours * 60 + minutes);
}

// Reads "H:mm[:ss[.f...]]" into fields; hours of one or two digits when loose.
bool ReadTime(Reader& in, Fields& fields, bool loose) {
    auto h = in.Digits(loose ? 1 : 2, 2);
    if (!h || !in.Take(':')) return false;
    auto m = in.Digits(2, 2);
    if (!m) return false;
    // Assigned without Set, since both callers pass Fields that hold no time yet. Only the digits
    // are checked here; Make checks the ranges, so 25:00 fails there.
    fields.hour = *h;
    fields.minute = *m;
    if (in.Take(':')) {
        auto s = in.Digits(2, 2);
        if (!s) return false;
        fields.second = *s;
        // A comma is accepted as the decimal sign too, and at least one digit must follow.
        if (in.Peek('.') || in.Peek(',')) {
            ++in.pos;
            if (!in.PeekDigit()) return false;
            fields.fraction = in.FractionTicks();
        }
    }
    return true;
}

// The Reader comes by value, so a failed attempt leaves the caller's position alone for
// ParseGeneral.
std::optional<DateTime> ParseIso(Reader in) {
    Fields fields;
    auto y = in.Digits(4, 4);
    if (!y || !in.Take('-')) return std::nullopt;
    auto mo = in.Digits(2, 2);
    if (!mo || !in.Take('-')) return std::nullopt;
    auto d = in.Digits(2, 2);
    if (!d) return std::nullopt;
    fields.year = *y, fields.month = *mo, fields.day = *d;
    std::optional<int> zoneMinutes;
    if (in.Take('T') || in.Take('t') || in.Take(' ')) {
        if (!ReadTime(in, fields, false)) return std::nullopt;
        // Whatever follows the time must be a zone, and the zone must end the text.
        if (!in.AtEnd()) {
            zoneMinutes = ReadZone(in);
            if (!zoneMinutes) return std::nullopt;
        }
    }
    if (!in.AtEnd()) return std::nullopt;
    auto local = fields.Make(zoneMinutes ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    if (!local || !zoneMinutes) return local;
    // The zone counts minutes east, so it is subtracted: 02:00 on 1 May at +03:00 is 23:00 UTC on
    // 30 April.
    const std::int64_t ticks = local->Ticks() - *zoneMinutes * TimeSpan::TicksPerMinute;
    // The shift can leave the range, as 0001-01-01T00:00+01:00 does, and the constructor would
    // throw.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

// The month comes first, and the year needs four digits.
std::optional<DateTime> ParseGeneral(Reader in) {
    Fields fields;
    auto mo = in.Digits(1, 2);
    if (!mo || !in.Take('/')) return std::nullopt;
    auto d = in.Digits(1, 2);
    if (!d || !in.Take('/')) return std::nullopt;
    auto y = in.Digits(4, 4);
    if (!y) return std::nullopt;
    fields.year = *y, fields.month = *mo, fields.day = *d;
    if (in.Take(' ')) {
        if (!ReadTime(in, fields, true)) return std::nullopt;
        if (in.Take(' ')) {
            if (in.TakeWord("AM"))
                fields.pm = false;
            else if (in.TakeWord("PM"))
                fields.pm = true;
            else
                return std::nullopt;
            // "12:30 AM" is half past midnight; a 12-hour reading needs hours 1-12.
            fields.hour12 = fields.hour;
            // Left set, hour would clash in Make: for "3:05 PM" it holds 3, but the 12-hour
            // reading gives 15.
            fields.hour.reset();
        }
    }
    if (!in.AtEnd()) return std::nullopt;
    return fields.Make(DateTimeKind::Unspecified);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string DateTimeFormat::Format(DateTime value, std::string_view pattern, const MonthNames& months) {
    const auto tokens = Tokenize(pattern);
    const bool genitive = HasDayNumber(tokens);
    std::string out;
    for (const auto& t : tokens) {
        // Longer runs write the same as two letters: "HHH" is "HH".
        const int digits = t.count > 2 ? 2 : t.count;
        switch (t.letter) {
            case 0:
                out += t.literal;
                break;
            case 'y':
                if (t.count <= 2)
                    AppendNumber(out, value.Year() % 100, t.count);
                else
                    AppendNumber(out, value.Year(), t.count);
                break;
            case 'M':
                if (t.count >= 4)
                    out += (genitive ? months.genitive : months.names)[value.Month() - 1];
                else
                    AppendNumber(out, value.Month(), digits);
                break;
            case 'd':
                AppendNumber(out, value.Day(), digits);
                break;
            case 'H':
                AppendNumber(out, value.Hour(), digits);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12.
                AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, digits);
                break;
            case 'm':
                AppendNumber(out, value.Minute(), digits);
                break;
            case 's':
                AppendNumber(out, value.Second(), digits);
                break;
            case 'f':
                // Cut off, not rounded, so the fraction can't carry into seconds already written.
                AppendNumber(out, value.SubsecondTicks() / Pow10(7 - t.count), t.count);
                break;
            case 'F': {
                long long fraction = value.SubsecondTicks() / Pow10(7 - t.count);
                // Zero has to leave here, since the loop below would never end on it. The point
                // written just before goes too, so "ss.FFF" gives "07", not "07.".
                if (fraction == 0) {
                    if (!out.empty() && out.back() == '.') out.pop_back();
                    break;
                }
                // Width shrinks with the dropped zeros, which keeps the leading ones: 50 ms as
                // "FFF" is 050, then 5 with width 2, written "05".
                int width = t.count;
                while (fraction % 10 == 0) fraction /= 10, --width;
                AppendNumber(out, fraction, width);
                break;
            }
            case 't':
                out += value.Hour() < 12 ? (t.count == 1 ? "A" : "AM") : (t.count == 1 ? "P" : "PM");
                break;
        }
    }
    return out;
}

std::optional<DateTime> DateTimeFormat::ParseExact(std::string_view text, std::string_view pattern,
                                                   DateTimeKind kind, const MonthNames& months) {
    const auto tokens = Tokenize(pattern);
    const bool genitive = HasDayNumber(tokens);
    Reader in{text};
    Fields fields;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t.letter != 0) {
            if (!ReadField(in, t, months, genitive, fields)) return std::nullopt;
            continue;
        }
        std::string_view literal = t.literal;
        // The point before an F fraction is written only with the fraction, so it may be missing.
        const bool optionalPoint =
            !literal.empty() && literal.back() == '.' && i + 1 < tokens.size() && tokens[i + 1].letter == 'F';
        if (optionalPoint) literal.remove_suffix(1);
        // Literals must match exactly, case and spaces included; unlike Parse, nothing is trimmed.
        if (in.text.substr(in.pos, literal.size()) != literal) return std::nullopt;
        in.pos += literal.size();
        // A point that is written must have its digits.
        if (optionalPoint && in.Take('.') && !in.PeekDigit()) return std::nullopt;
    }
    if (!in.AtEnd()) return std::nullopt;
    // The kind is only attached; no zone conversion takes place.
    return fields.Make(kind);
}

std::string DateTimeFormat::ToGeneral(DateTime value) {
    // The fraction and the kind aren't written, so Parse gives back whole seconds, Unspecified.
    return Format(value, "MM/dd/yyyy HH:mm:ss");
}

std::optional<DateTime> DateTimeFormat::Parse(std::string_view text) {
    const Reader in{Trim(text)};
    // No text fits both forms: ISO needs '-' after four digits, the general one '/' after one or
    // two.
    if (auto iso = ParseIso(in)) return iso;
    return ParseGeneral(in);
}

}  // namespace engine
