/*
 * Ties a text to one enumeration value; the text is held as a view, so its characters must outlive
 * the attribute, as a string literal does.
 */
#pragma once

#include <string_view>

#include "framework/attributes/EnumTables.h"

namespace framework {

// A text for the value.
struct EnumToStringAttribute : EnumAttribute {
    template <class E>
    constexpr EnumToStringAttribute(E on, std::string_view name) : EnumAttribute(on), _name(name) {}

    constexpr std::string_view Name() const { return _name; }

private:
    std::string_view _name;
};

}  // namespace framework
