#pragma once

#include "engine/json/Value.h"

namespace framework {

// A bool that JSON keeps as 1 or 0. The typed layer binds converters to types, so a member that
// wants this form is declared as this type; it converts to and from bool. Reading takes an integer
// other than 0, or exactly the text "1", as true, and anything else as false.
class BoolToIntJsonConverter {
public:
    constexpr BoolToIntJsonConverter(bool value = false) : _value(value) {}
    constexpr operator bool() const { return _value; }

    static void ReadJson(const engine::json::Value& value, BoolToIntJsonConverter& into);
    static engine::json::Value WriteJson(const BoolToIntJsonConverter& value, engine::json::Style style);

private:
    bool _value;
};

}  // namespace framework
