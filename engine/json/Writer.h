/*
 * Builds a document from typed values by recursion over their static type, testing the shapes in
 * the same order as the reader. Containers, pointers, optionals and records call Write for what
 * they hold and hand the style down unchanged. Record members and map entries are appended without
 * a lookup, so whoever adds to an object must keep its names unique.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/DateText.h"
#include "engine/json/JsonError.h"
#include "engine/json/Traits.h"

namespace engine::json {

// Turns typed values into a document, in one of two styles (see Style). In both, a float is
// written as its shortest round-trip text and a non-finite number as null, with a warning.
class Writer {
public:
    template <class T>
    static Value Write(const T& value, Style style);

    static Value Double(double value, Style style);
    static Value Float(float value);
    // Adds a member without looking for one of the same name: tables and map keys are unique.
    static void Append(Value& object, std::string_view name, Value member);

    // A record's members into an object; `skipType` leaves out a member named "type" (any case)
    // when a family has already written "Type".
    template <Record T>
    static void WriteMembers(const T& record, Style style, Value& object, bool skipType);

private:
    template <class Entry, class T>
    static void WriteMember(const Entry& member, const T& record, Style style, Value& object, bool skipType);
    template <class K>
    static std::string KeyText(const K& key);
};

template <class T>
Value Writer::Write(const T& value, Style style) {
    if constexpr (OwnConverter<T>) {
        return T::WriteJson(value, style);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        // An enum is written as its number, which ReadInteger checks against the same underlying
        // type when it is read back.
        return Value(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Double(value, style);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Value(DateText::Write(value));
    } else if constexpr (IsOptional<T>::value) {
        // Null for none keeps an empty optional text apart from one holding "", which the reader
        // restores as a value.
        return value ? Write(*value, style) : Value(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        auto& elements = array.get_ref<Value::array_t&>();
        elements.reserve(value.size());
        // Naming the element type gives a plain bool for vector<bool> even where the iterator
        // yields a proxy. Null elements are kept in both styles; dropping one would shift the
        // rest.
        for (const typename T::value_type& element : value) elements.push_back(Write(element, style));
        return array;
    } else if constexpr (IsMap<T>::value) {
        Value object = Value::object();
        if constexpr (IsOrderedMap<T>::value) {
            for (const auto& [key, element] : value) Append(object, KeyText(key), Write(element, style));
        } else {
            // Hash order would make every save differ; write the keys sorted.
            std::vector<const typename T::value_type*> entries;
            entries.reserve(value.size());
            for (const auto& entry : value) entries.push_back(&entry);
            // Pointers are sorted, so no entry is copied. The order is that of the key itself, not
            // its text: integer 2 comes before 10, though "10" sorts before "2".
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (const auto* entry : entries)
                Append(object, KeyText(entry->first), Write(entry->second, style));
        }
        return object;
    } else if constexpr (IsOwningPointer<T>::value) {
        using Element = typename T::element_type;
        if (!value) return Value(nullptr);
        if constexpr (HasFamily<Element>) {
            return Element::JsonFamily().Write(*value, style);
        } else {
            return Write(*value, style);
        }
    } else if constexpr (Record<T>) {
        Value object = Value::object();
        // No family has written a "Type" here, so a member of that name stays.
        WriteMembers(value, style, object, false);
        return object;
    } else {
        static_assert(sizeof(T) == 0,
                      "no JSON writing for this type: give it a JsonMembers table or ReadJson/WriteJson");
    }
}

// Members are added behind what the object already holds, in table order.
template <Record T>
void Writer::WriteMembers(const T& record, Style style, Value& object, bool skipType) {
    std::apply([&](const auto&... member) { (WriteMember(member, record, style, object, skipType), ...); },
               T::JsonMembers);
}

template <class Entry, class T>
void Writer::WriteMember(const Entry& member, const T& record, Style style, Value& object, bool skipType) {
    if (skipType && SameIgnoringCase(member.name, "type")) return;
    Value written = Write(record.*(member.field), style);
    // Tested on the written value, so an empty optional, a null pointer and a non-finite number
    // are all left out. A missing member then keeps its default when read.
    if (style == Style::Cache && written.is_null()) return;
    Append(object, member.name, std::move(written));
}

template <class K>
std::string Writer::KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        // to_string promotes a small underlying type to int, so a uint8_t enum of 65 gives "65",
        // not "A".
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

}  // namespace engine::json
