#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/files/TextEncoding.h"
#include "engine/json/Value.h"

namespace engine::json {

// The parser's events for reading a text straight into typed values, with no document in
// between. Every event declines unless a reader overrides it: a reader handles only the shapes
// it knows and gives up on anything else, and its caller then reads the text the general way.
struct EventReader {
    using Text = Value::string_t;

    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(Value::number_integer_t) { return false; }
    bool number_unsigned(Value::number_unsigned_t) { return false; }
    bool number_float(Value::number_float_t, const Text&) { return false; }
    bool string(Text&) { return false; }
    bool binary(Value::binary_t&) { return false; }
    bool start_object(std::size_t) { return false; }
    bool key(Text&) { return false; }
    bool end_object() { return false; }
    bool start_array(std::size_t) { return false; }
    bool end_array() { return false; }
    bool parse_error(std::size_t, const std::string&, const Value::exception&) { return false; }
};

// True when the whole text was valid UTF-8 and JSON and the reader took every event. Invalid
// UTF-8 is left to the general reader, which repairs it with a warning.
template <class Reader>
bool ReadEvents(std::string_view text, Reader& reader) {
    if (!TextEncoding::IsValidUtf8(text)) return false;
    return Value::sax_parse(text.data(), text.data() + text.size(), &reader);
}

}  // namespace engine::json
