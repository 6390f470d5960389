/*
 * Turns a JSON integer or text into a flag and writes the flag back as 1 or 0, so one read from
 * the text "1" is saved as a number.
 */
#include "framework/converters/BoolToIntJsonConverter.h"

namespace framework {

void BoolToIntJsonConverter::ReadJson(const engine::json::Value& value, BoolToIntJsonConverter& into) {
    switch (value.type()) {
        // Signed and unsigned integers are separate kinds, so each is read in its own 64-bit type;
        // -1 gives true.
        case engine::json::Value::value_t::number_integer:
            into._value = value.get<std::int64_t>() != 0;
            break;
        case engine::json::Value::value_t::number_unsigned:
            into._value = value.get<std::uint64_t>() != 0;
            break;
        case engine::json::Value::value_t::string:
            into._value = value.get_ref<const std::string&>() == "1";
            break;
        default:
            // A JSON true or 1.5 also lands here and reads as false.
            into._value = false;
    }
}

engine::json::Value BoolToIntJsonConverter::WriteJson(const BoolToIntJsonConverter& value,
                                                      engine::json::Style) {
    return engine::json::Value(value._value ? 1 : 0);
}

}  // namespace framework
