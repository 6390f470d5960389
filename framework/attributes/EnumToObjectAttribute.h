#pragma once

#include "framework/attributes/EnumTables.h"

namespace framework {

// The class a polymorphic JSON reader makes for the value (see TypeDataJsonConverter).
template <class T>
struct EnumToObjectAttribute : EnumAttribute {
    using Type = T;
    using EnumAttribute::EnumAttribute;
};

template <class A>
struct IsEnumToObjectAttribute : std::false_type {};
template <class T>
struct IsEnumToObjectAttribute<EnumToObjectAttribute<T>> : std::true_type {};

}  // namespace framework
