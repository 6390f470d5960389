/*
 * Turns JSON text into JsonValue trees by recursive descent and writes such trees back as compact,
 * pure ASCII text. On the way in, one cursor moves over the caller's text: NextToken finds the
 * next piece, ParseByToken picks the method for it, and objects and arrays call back into both. On
 * the way out, SerializeValue picks a method by the held type, and the text gathers in one builder
 * through Space. Both directions share the UTF-8 decoder and NestingScope, whose count ends
 * runaway recursion with a FormatError. Each call has a parser or serializer of its own, so no
 * state is carried over.
 */
#include "framework/json/JsonConverter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "framework/json/FormatError.h"

namespace framework {

namespace {

constexpr char32_t Replacement = 0xFFFD;
// Room made up front for the members or elements of a new object or array: most are small.
constexpr std::size_t SmallContainer = 4;

// Bytes are looked up as unsigned char: a plain char can be negative from 0x80 upwards and would
// index outside the table.
constexpr std::array<bool, 256> ByteSet(std::string_view bytes) {
    std::array<bool, 256> set{};
    for (char c : bytes) set[static_cast<unsigned char>(c)] = true;
    return set;
}

constexpr auto WhiteSpaceBytes = ByteSet(JsonConverter::Parser::WhiteSpace);
constexpr auto WordBreakBytes = ByteSet(JsonConverter::Parser::WordBreak);

// ASCII that a string copies as it is when reading: everything but the quote and the backslash.
constexpr std::array<bool, 256> PlainReadBytes = [] {
    std::array<bool, 256> set{};
    // Bytes from 0x80 upwards stay false, which sends them to DecodeUtf8 to be checked. Raw
    // control characters, such as a line break inside a string, are let through unchanged.
    for (int c = 0; c < 0x80; ++c) set[c] = c != '"' && c != '\\';
    return set;
}();

// ASCII that a string writes as it is: the printable range but the quote and the backslash.
constexpr std::array<bool, 256> PlainWriteBytes = [] {
    std::array<bool, 256> set{};
    // Whatever is false here, including 0x7F and the bytes of non-ASCII characters, goes through
    // SerializeEscaped, which keeps the output ASCII.
    for (int c = 32; c <= 126; ++c) set[c] = c != '"' && c != '\\';
    return set;
}();

// One UTF-8 sequence: a well-formed one with its code point, or the maximal ill-formed part
// that stands for one U+FFFD.
struct Utf8Sequence {
    int length;
    bool valid;
    char32_t codePoint;
};

// Needs text < end, as the lead byte is read unchecked. The lead gives the number of continuation
// bytes and the top bits, and each continuation adds six more: E2 82 AC starts as 2, becomes 0x82
// and ends as 0x20AC. A bad sequence reports only the bytes that fitted, so for E2 82 41 the
// length is 2 and the 41 is read next as a character of its own.
Utf8Sequence DecodeUtf8(const char* text, const char* end) {
    auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, true, lead};
    int continuations;
    char32_t codePoint;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return {1, false, 0};
    }
    int length = 1;
    for (int i = 0; i < continuations; ++i) {
        if (text + length == end) return {length, false, 0};
        auto next = static_cast<unsigned char>(text[length]);
        if (next < low || next > high) return {length, false, 0};
        codePoint = (codePoint << 6) | (next & 0x3F);
        ++length;
        // The narrowed range applies to the first continuation byte only; later ones may be
        // anything from 0x80 to 0xBF.
        low = 0x80;
        high = 0xBF;
    }
    return {length, true, codePoint};
}

// Does not check for surrogates: ParseEscape swaps lone ones for U+FFFD before it calls this.
void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal text too large or too small for a double: infinity or zero, by its magnitude.
double OutOfRange(std::string_view number) {
    // The power of ten of the first non-zero digit: 2 for "123", -3 for "0.0012". Added to the
    // written exponent, its sign tells the two cases apart: "12e400" gives 401 and so infinity,
    // "0.001e-400" gives -403 and so zero.
    long magnitude = 0;
    bool found = false;
    std::size_t i = 0;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
        if (found) {
            ++magnitude;
        } else if (number[i] != '0') {
            found = true;
        }
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        for (long position = 1; i < number.size() && IsDigit(number[i]); ++i, ++position) {
            if (!found && number[i] != '0') {
                found = true;
                magnitude = -position;
            }
        }
    }
    long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        // The cap keeps a very long exponent from overflowing the long; a million is already far
        // beyond the range of a double.
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000L);
        if (negative) exponent = -exponent;
    }
    if (!found) return 0.0;
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// A number word read with every number style: a sign in front or behind, a decimal point, an
// exponent, trailing white space and the words NaN, Infinity and -Infinity. Anything else is 0.
double ParseDouble(std::string_view word) {
    if (word == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (word == "Infinity") return std::numeric_limits<double>::infinity();
    if (word == "-Infinity") return -std::numeric_limits<double>::infinity();

    std::size_t i = 0;
    const std::size_t size = word.size();
    bool negative = false;
    bool signedInFront = false;
    if (i < size && (word[i] == '-' || word[i] == '+')) {
        negative = word[i] == '-';
        signedInFront = true;
        ++i;
    }
    // The scan checks the shape first and marks the number from start to stop without its sign,
    // since std::from_chars does not accept a leading plus.
    const std::size_t start = i;
    std::size_t digits = 0;
    for (; i < size && IsDigit(word[i]); ++i) ++digits;
    if (i < size && word[i] == '.') {
        for (++i; i < size && IsDigit(word[i]); ++i) ++digits;
    }
    // One digit on either side of the point is enough, so ".5" and "5." are read while "." and "-"
    // give 0.
    if (digits == 0) return 0.0;
    if (i < size && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < size && (word[i] == '-' || word[i] == '+')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < size && IsDigit(word[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return 0.0;
    }
    const std::size_t stop = i;
    // A trailing sign counts only when there was none in front: "5-" is -5, but in "-5-" the
    // second sign is left over and the loop below makes the whole word 0.
    if (!signedInFront && i < size && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    // Spaces, tabs and line breaks already end a word in NextWord, so only these two can still be
    // attached to it.
    for (; i < size; ++i) {
        if (word[i] != '\v' && word[i] != '\f') return 0.0;
    }

    double value = 0.0;
    auto result = std::from_chars(word.data() + start, word.data() + stop, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = OutOfRange(word.substr(start, stop - start));
    } else if (result.ec != std::errc() || result.ptr != word.data() + stop) {
        return 0.0;
    }
    return negative ? -value : value;
}

// Tracks one level of nesting for as long as an object or array is being read or written.
class NestingScope {
public:
    // Counting here and uncounting in the destructor keeps the depth right on every way out of a
    // method, be it an early return of null or an exception.
    explicit NestingScope(int& depth) : _depth(depth) { ++_depth; }
    ~NestingScope() { --_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int& _depth;
};

// Lets SerializeValue recognise a held list of any element type in a single branch.
template <class T>
struct IsSharedList : std::false_type {};
template <class T>
struct IsSharedList<std::shared_ptr<std::vector<T>>> : std::true_type {};

}  // namespace

JsonValue JsonConverter::From(std::string_view json) {
    return Parser::Parse(json);
}

std::string JsonConverter::To(const JsonValue& value) {
    return Serializer::Serialize(value);
}

// Reading

JsonValue JsonConverter::Parser::Parse(std::string_view jsonString) {
    Parser parser(jsonString);
    return parser.ParseValue();
}

JsonConverter::Parser::Parser(std::string_view json)
    : _begin(json.data()), _position(json.data()), _end(json.data() + json.size()) {}

JsonValue JsonConverter::Parser::ParseValue() {
    return ParseByToken(NextToken());
}

// Takes the token from the caller because NextToken may already have consumed it: after "true" the
// cursor stands behind the word, and asking again would give the next token. The word null,
// unknown words and stray closing brackets all end in the default and become null.
JsonValue JsonConverter::Parser::ParseByToken(TOKEN token) {
    switch (token) {
        case TOKEN::String:
            return ParseString();
        case TOKEN::Number:
            return ParseNumber();
        case TOKEN::CurlyOpen:
            return ParseObject();
        case TOKEN::SquaredOpen:
            return ParseArray();
        case TOKEN::True:
            return true;
        case TOKEN::False:
            return false;
        default:
            return nullptr;
    }
}

JsonValue JsonConverter::Parser::ParseObject() {
    NestingScope scope(_depth);
    // The outermost container is level 1, so 512 nested ones are read and the 513th throws.
    if (_depth > MaxDepth) Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
    ++_position;  // "{"
    auto map = std::make_shared<JsonMap>();
    map->Reserve(SmallContainer);
    while (true) {
        switch (NextToken()) {
            // None means an unknown word, or white space up to the end of the text. Either way the
            // members read so far are thrown away.
            case TOKEN::None:
                return nullptr;
            case TOKEN::Comma:
                // Commas are merely skipped, so {"a":1 "b":2} and {,"a":1,} are both read in full.
                continue;
            case TOKEN::CurlyClose:
                return map;
            default: {
                std::string name = ParseString();
                if (NextToken() != TOKEN::Colon) return nullptr;
                ++_position;  // ":"
                map->Set(std::move(name), ParseValue());
            }
        }
    }
}

JsonValue JsonConverter::Parser::ParseArray() {
    NestingScope scope(_depth);
    if (_depth > MaxDepth) Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
    ++_position;  // "["
    auto list = std::make_shared<JsonList>();
    list->reserve(SmallContainer);
    while (true) {
        TOKEN token = NextToken();
        switch (token) {
            // An unknown word makes the whole array null: [1 foo] gives null, whereas [1 null]
            // gives two elements, because "null" has a token of its own.
            case TOKEN::None:
                return nullptr;
            case TOKEN::Comma:
                continue;
            case TOKEN::SquaredClose:
                return list;
            case TOKEN::Colon:
                // Nothing would consume it, so reading could never end.
                Fail("\":\" where an array element was expected");
            default:
                list->push_back(ParseByToken(token));
        }
    }
}

std::string JsonConverter::Parser::ParseString() {
    std::string text;
    // The opening character is consumed whatever it is (an object's member name starts here too).
    if (_position != _end) {
        _position += static_cast<unsigned char>(*_position) < 0x80 ? 1 : DecodeUtf8(_position, _end).length;
    }
    // Plain ASCII is appended a run at a time; a quote, a backslash or a byte from 0x80 upwards
    // stops the run. When the text ends before the closing quote, what was read so far is returned
    // without an error.
    while (_position != _end) {
        const char* run = _position;
        while (_position != _end && PlainReadBytes[static_cast<unsigned char>(*_position)]) ++_position;
        text.append(run, static_cast<std::size_t>(_position - run));
        if (_position == _end) break;
        if (*_position == '"') {
            ++_position;
            break;
        }
        if (*_position == '\\') {
            if (++_position == _end) break;
            ParseEscape(text);
            continue;
        }
        Utf8Sequence sequence = DecodeUtf8(_position, _end);
        if (sequence.valid) {
            text.append(_position, static_cast<std::size_t>(sequence.length));
        } else {
            AppendUtf8(text, Replacement);
        }
        _position += sequence.length;
    }
    return text;
}

void JsonConverter::Parser::ParseEscape(std::string& text) {
    // ParseString has made sure that a character follows the backslash.
    char escaped = *_position++;
    switch (escaped) {
        case '"':
        case '\\':
        case '/':
            text += escaped;
            return;
        case 'b':
            text += '\b';
            return;
        case 'f':
            text += '\f';
            return;
        case 'n':
            text += '\n';
            return;
        case 'r':
            text += '\r';
            return;
        case 't':
            text += '\t';
            return;
        case 'u':
            break;
        default:
            // An unknown escape is dropped with its backslash; a multi-byte character whole.
            _position += DecodeUtf8(_position - 1, _end).length - 1;
            return;
    }
    char32_t unit = ParseUnit();
    if (IsHighSurrogate(unit) && _end - _position >= 6 && _position[0] == '\\' && _position[1] == 'u') {
        const char* afterHigh = _position;
        _position += 2;
        char32_t low = ParseUnit();
        if (IsLowSurrogate(low)) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return;
        }
        _position = afterHigh;
    }
    AppendUtf8(text, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? Replacement : unit);
}

char32_t JsonConverter::Parser::ParseUnit() {
    if (_end - _position < 4) Fail("\\u escape cut short by the end of the text");
    char32_t unit = 0;
    // The cursor moves along with the digits, so the offset in the error is that of the bad
    // character.
    for (int i = 0; i < 4; ++i, ++_position) {
        int digit = HexDigit(*_position);
        if (digit < 0) Fail("\\u escape with a character that is not a hexadecimal digit");
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

double JsonConverter::Parser::ParseNumber() {
    // NextToken chose this by the first character alone and left the word in place, so a word such
    // as "Nothing" also arrives here and reads as 0.
    return ParseDouble(NextWord());
}

// Closing brackets, commas and words are consumed here; opening brackets, quotes, colons and
// numbers are left for the method that handles them. Callers depend on this split: ParseObject
// steps over "{" and ":" itself, and a colon that nobody steps over would be returned again and
// again.
JsonConverter::Parser::TOKEN JsonConverter::Parser::NextToken() {
    EatWhitespace();
    if (_position == _end) return TOKEN::None;
    switch (*_position) {
        case '{':
            return TOKEN::CurlyOpen;
        case '}':
            ++_position;
            return TOKEN::CurlyClose;
        case '[':
            return TOKEN::SquaredOpen;
        case ']':
            ++_position;
            return TOKEN::SquaredClose;
        case ',':
            ++_position;
            return TOKEN::Comma;
        case '"':
            return TOKEN::String;
        case ':':
            return TOKEN::Colon;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case 'I':
        case 'N':
            return TOKEN::Number;
        default:
            break;
    }
    std::string_view word = NextWord();
    if (word == "true") return TOKEN::True;
    if (word == "false") return TOKEN::False;
    if (word == "null") return TOKEN::Null;
    return TOKEN::None;
}

void JsonConverter::Parser::EatWhitespace() {
    // Throws only when nothing at all is left. With white space before the end, the loop stops
    // there instead and NextToken returns None, so "[1" throws but "[1 " reads as null.
    if (_position == _end) Fail("the text ended where a value or token was expected");
    while (WhiteSpaceBytes[static_cast<unsigned char>(*_position)]) {
        if (++_position == _end) break;
    }
}

std::string_view JsonConverter::Parser::NextWord() {
    // NextToken deals with the break characters before it calls this, so the word it gets has at
    // least one character and the cursor moves on.
    const char* start = _position;
    while (_position != _end && !WordBreakBytes[static_cast<unsigned char>(*_position)]) ++_position;
    return {start, static_cast<std::size_t>(_position - start)};
}

void JsonConverter::Parser::Fail(const std::string& what) const {
    throw FormatError("JSON text: " + what + " (at offset " + std::to_string(_position - _begin) + ")");
}

// Writing

std::string JsonConverter::Serializer::Serialize(const JsonValue& obj) {
    Serializer serializer;
    serializer.SerializeValue(obj);
    // Grow makes room in advance, so the builder can be longer than the text; cut it to the part
    // in use. It is moved out explicitly because a member is not moved by a plain return.
    serializer._builder.resize(serializer._length);
    return std::move(serializer._builder);
}

// The builder grows by doubling and is written through directly; std::string's own appends
// cost a call per character.
void JsonConverter::Serializer::Grow(std::size_t count) {
    // The first character written to an empty builder gives max(0, 0 + 1 + 256) = 257. The second
    // bound also covers a single long text that doubling would not hold.
    _builder.resize(std::max(_builder.size() * 2, _length + count + 256));
}

// The returned pointer is good only until the next call, since Grow may move the buffer. All count
// characters are taken as written at once, so a caller that uses fewer must take the rest off
// _length.
inline char* JsonConverter::Serializer::Space(std::size_t count) {
    if (_length + count > _builder.size()) Grow(count);
    char* space = _builder.data() + _length;
    _length += count;
    return space;
}

inline void JsonConverter::Serializer::Write(char c) {
    *Space(1) = c;
}

inline void JsonConverter::Serializer::Write(std::string_view text) {
    std::memcpy(Space(text.size()), text.data(), text.size());
}

void JsonConverter::Serializer::SerializeValue(const JsonValue& value) {
    // The branch is chosen at compile time for each type the value can hold. Pointers are followed
    // without a null test, so a held map or list has to exist.
    std::visit(
        [this](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                Write("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                Write(held ? std::string_view("true") : std::string_view("false"));
            } else if constexpr (std::is_same_v<T, std::string>) {
                SerializeString(held);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JsonMap>>) {
                SerializeObject(*held);
            } else if constexpr (std::is_same_v<T, JsonData>) {
                SerializeObject(*held.BaseData());
            } else if constexpr (IsSharedList<T>::value) {
                SerializeArray(*held);
            } else {
                SerializeOther(held);
            }
        },
        value.Value());
}

void JsonConverter::Serializer::SerializeObject(const JsonMap& map) {
    NestingScope scope(_depth);
    Enter();
    Write('{');
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) Write(',');
        first = false;
        SerializeString(key);
        Write(':');
        SerializeValue(value);
    }
    Write('}');
}

template <class List>
void JsonConverter::Serializer::SerializeArray(const List& list) {
    NestingScope scope(_depth);
    Enter();
    Write('[');
    bool first = true;
    for (const auto& element : list) {
        if (!first) Write(',');
        first = false;
        using T = std::decay_t<decltype(element)>;
        // Lists with a fixed element type need no visit per element; numbers go to the
        // SerializeOther overload for their type, which also decides how many digits a float or a
        // double gets.
        if constexpr (std::is_same_v<T, JsonValue>) {
            SerializeValue(element);
        } else if constexpr (std::is_same_v<T, JsonData>) {
            SerializeObject(*element.BaseData());
        } else if constexpr (std::is_same_v<T, std::string>) {
            SerializeString(element);
        } else {
            SerializeOther(element);
        }
    }
    Write(']');
}

// Runs after NestingScope has counted the level, so exactly MaxDepth levels can be written. A map
// that holds itself would otherwise recurse without end; here it stops with an exception at level
// 513.
void JsonConverter::Serializer::Enter() {
    if (_depth > MaxDepth) {
        throw FormatError("JSON document nested deeper than " + std::to_string(MaxDepth) +
                          " levels; does it contain itself?");
    }
}

void JsonConverter::Serializer::SerializeString(std::string_view text) {
    // Most strings need no escape: copy and check in one pass, straight into the builder.
    char* out = Space(text.size() + 2);
    *out++ = '"';
    std::size_t plain = 0;
    while (plain < text.size() && PlainWriteBytes[static_cast<unsigned char>(text[plain])]) {
        out[plain] = text[plain];
        ++plain;
    }
    if (plain == text.size()) {
        out[plain] = '"';
        return;
    }
    // Give back the room for the rest and the closing quote: for ab"c six characters were taken, 4
    // - 2 + 1 = 3 go back, and the opening quote and "ab" remain. SerializeEscaped carries on from
    // there and writes the closing quote.
    _length -= text.size() - plain + 1;
    SerializeEscaped(text.substr(plain));
}

void JsonConverter::Serializer::SerializeEscaped(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    auto escapeUnit = [this](char32_t unit) {
        char* escape = Space(6);
        escape[0] = '\\';
        escape[1] = 'u';
        escape[2] = Hex[(unit >> 12) & 0xF];
        escape[3] = Hex[(unit >> 8) & 0xF];
        escape[4] = Hex[(unit >> 4) & 0xF];
        escape[5] = Hex[unit & 0xF];
    };
    const char* position = text.data();
    const char* end = position + text.size();
    while (position != end) {
        const char* run = position;
        while (position != end && PlainWriteBytes[static_cast<unsigned char>(*position)]) ++position;
        Write(std::string_view(run, static_cast<std::size_t>(position - run)));
        if (position == end) break;
        switch (*position) {
            case '"':
                Write("\\\"");
                break;
            case '\\':
                Write("\\\\");
                break;
            case '\b':
                Write("\\b");
                break;
            case '\f':
                Write("\\f");
                break;
            case '\n':
                Write("\\n");
                break;
            case '\r':
                Write("\\r");
                break;
            case '\t':
                Write("\\t");
                break;
            default: {
                Utf8Sequence sequence = DecodeUtf8(position, end);
                char32_t codePoint = sequence.valid ? sequence.codePoint : Replacement;
                if (codePoint >= 0x10000) {
                    // Beyond U+FFFF two units are needed: 0x1F600 - 0x10000 = 0xF600, whose upper
                    // ten bits give d83d and whose lower ten give de00.
                    codePoint -= 0x10000;
                    escapeUnit(0xD800 + (codePoint >> 10));
                    escapeUnit(0xDC00 + (codePoint & 0x3FF));
                } else {
                    escapeUnit(codePoint);
                }
                position += sequence.length;
                // The whole sequence has been stepped over already, so the one-byte step after the
                // switch must be skipped.
                continue;
            }
        }
        ++position;
    }
    Write('"');
}

namespace {

// The general number format with `precision` significant digits: exponent form ("1E+15",
// "1E-05") when the decimal exponent is below -4 or not below the precision, trailing zeros and
// a bare point dropped.
template <class Number>
std::string_view FormatGeneral(char (&buffer)[40], Number number, int precision, Number wholeLimit) {
    // These words are written without quotes, and ParseDouble knows the same spellings, so they
    // can be read back.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    char* end;
    // The limit is ten to the power of the precision. Below it the general form would print the
    // same whole digits; from it on the exponent form is due, so the double 1e15 takes the other
    // branch and gives "1E+15".
    if (std::fabs(number) < wholeLimit && std::trunc(number) == number) {
        // The common case, whole numbers, without the general formatter.
        if (number == 0 && std::signbit(number)) return "-0";
        // Negative zero has to be gone by now, since the cast to an integer would lose its sign.
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(number)).ptr;
    } else {
        end =
            std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, precision).ptr;
        for (char* c = buffer; c != end; ++c) {
            if (*c == 'e') *c = 'E';
        }
    }
    // The view points into the caller's buffer and must be used while that lives; both callers
    // write it out at once.
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

}  // namespace

void JsonConverter::Serializer::SerializeOther(std::int32_t number) {
    // Eleven characters hold the longest value, -2147483648. What is not used goes back: 42 fills
    // two, so nine come off _length.
    char* space = Space(11);
    _length -= static_cast<std::size_t>(space + 11 - std::to_chars(space, space + 11, number).ptr);
}

void JsonConverter::Serializer::SerializeOther(std::int64_t number) {
    // Twenty characters hold the longest value, -9223372036854775808.
    char* space = Space(20);
    _length -= static_cast<std::size_t>(space + 20 - std::to_chars(space, space + 20, number).ptr);
}

void JsonConverter::Serializer::SerializeOther(float number) {
    char buffer[40];
    // With seven digits, 16777216 is written as "1.677722E+07", as it is not below 1e7.
    Write(FormatGeneral(buffer, number, 7, 1e7f));
}

void JsonConverter::Serializer::SerializeOther(double number) {
    char buffer[40];
    // Fifteen digits hide the usual binary noise: 0.1 + 0.2 is written as "0.3". A double that
    // needs 16 or 17 digits does not come back exactly the same.
    Write(FormatGeneral(buffer, number, 15, 1e15));
}

}  // namespace framework
