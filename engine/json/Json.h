#pragma once

#include <string>
#include <string_view>

#include "engine/json/Family.h"
#include "engine/json/JsonError.h"
#include "engine/json/Member.h"
#include "engine/json/Reader.h"
#include "engine/json/Value.h"
#include "engine/json/Writer.h"

namespace engine {

// Text to typed values and back (see json/Member.h for declaring a record). Every failure is a
// JsonError: malformed text and nesting deeper than MaxDepth give its position, data of the
// wrong shape its member path. Invalid UTF-8 in the text is replaced with U+FFFD, with a warning.
class Json {
public:
    static constexpr int MaxDepth = 512;

    static json::Value Parse(std::string_view text);
    // Compact when indent is negative. Invalid UTF-8 in strings is replaced; a non-finite number is
    // written as null, with a warning.
    static std::string Dump(const json::Value& value, int indent = -1);

    template <class T>
    static T Read(std::string_view text) {
        T value{};
        json::Reader::Read(Parse(text), value);
        return value;
    }

    template <class T>
    static std::string Write(const T& value, json::Style style = json::Style::Default, int indent = -1) {
        return Dump(json::Writer::Write(value, style), indent);
    }
};

}  // namespace engine
