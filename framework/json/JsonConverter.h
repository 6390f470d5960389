#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/json/JsonMap.h"
#include "framework/json/JsonValue.h"

namespace framework {

// The game's own compact JSON text reader and writer for free-form documents. The reader is
// lenient: commas are optional, unknown words and unfinished objects read as null, text after the
// first value is ignored. It makes plain maps, lists of values, strings, booleans, nulls and
// doubles only. Strings are UTF-8; \u escapes (surrogate pairs too) become UTF-8 and anything that
// is not a character (a lone surrogate, a broken UTF-8 sequence) becomes U+FFFD.
class JsonConverter {
public:
    // Deeper nesting is refused by both reader and writer, so neither can run out of stack.
    static constexpr int MaxDepth = 512;

    // Raises FormatError for an empty text, a text that ends where a token is read with no
    // whitespace before its end, a malformed \u escape, ":" where an array element is expected and
    // nesting deeper than MaxDepth.
    static JsonValue From(std::string_view json);
    // Compact text, locale-independent. Raises FormatError for nesting deeper than MaxDepth.
    static std::string To(const JsonValue& value);

    class Parser {
    public:
        enum class TOKEN {
            None = 0,
            CurlyOpen = 1,
            CurlyClose = 2,
            SquaredOpen = 3,
            SquaredClose = 4,
            Colon = 5,
            Comma = 6,
            String = 7,
            Number = 8,
            True = 9,
            False = 10,
            Null = 11,
        };

        static constexpr std::string_view WhiteSpace = " \t\n\r";
        static constexpr std::string_view WordBreak = " \t\n\r{}[],:\"";

        // Reads the first value of the text.
        static JsonValue Parse(std::string_view jsonString);

    private:
        explicit Parser(std::string_view json);

        JsonValue ParseValue();
        JsonValue ParseByToken(TOKEN token);
        JsonValue ParseObject();
        JsonValue ParseArray();
        std::string ParseString();
        double ParseNumber();
        // Appends what the escape after a backslash stands for.
        void ParseEscape(std::string& text);
        // Reads four hexadecimal digits.
        char32_t ParseUnit();

        TOKEN NextToken();
        void EatWhitespace();
        std::string_view NextWord();
        [[noreturn]] void Fail(const std::string& what) const;

        const char* _begin;
        const char* _position;
        const char* _end;
        int _depth = 0;
    };

    class Serializer {
    public:
        // The text of one value.
        static std::string Serialize(const JsonValue& obj);

    private:
        void SerializeValue(const JsonValue& value);
        void SerializeObject(const JsonMap& map);
        template <class List>
        void SerializeArray(const List& list);
        void SerializeString(std::string_view text);
        // The rest of a string from its first character that is not written as it is.
        void SerializeEscaped(std::string_view text);
        void SerializeOther(std::int32_t number);
        void SerializeOther(std::int64_t number);
        void SerializeOther(float number);
        void SerializeOther(double number);
        void Enter();
        // Room for count more characters at the end of the text.
        char* Space(std::size_t count);
        void Grow(std::size_t count);
        void Write(char c);
        void Write(std::string_view text);

        std::string _builder;  // its first _length characters are the text so far
        std::size_t _length = 0;
        int _depth = 0;
    };
};

}  // namespace framework
