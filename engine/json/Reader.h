/*
 * Fills typed C++ objects from a parsed document by recursion over the target's static type. Read
 * chooses one branch at compile time, and the container, pointer and record readers call Read
 * again for what they hold. Values go straight into the caller's object, so a throw part-way can
 * leave it partly filled. As a failure passes outwards, the vector, map and member readers put
 * their index or name in front of the error's path, which therefore grows from the innermost
 * value. Nothing is kept between calls.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/DateText.h"
#include "engine/json/JsonError.h"
#include "engine/json/Traits.h"

namespace engine::json {

// Fills typed values from a parsed document. A record is default-constructed by its owner and
// only the members present are filled; unknown members are ignored. Anything of the wrong shape
// throws JsonError (Data) naming the member path.
class Reader {
public:
    template <class T>
    static void Read(const Value& value, T& into);

    // The integer rules, for converters too: an integer, a whole double or a numeric string,
    // within T's range.
    template <std::integral T>
    static T ReadInteger(const Value& value);
    static double ReadDouble(const Value& value);
    static float ReadFloat(const Value& value);
    static bool ReadBool(const Value& value);
    // A string; null reads as "".
    static std::string ReadText(const Value& value);

    template <Record T>
    static void ReadRecord(const Value& value, T& into);

    // A short quotation of a value for error messages.
    static std::string Describe(const Value& value);
    [[noreturn]] static void Fail(std::string_view expected, const Value& got);

private:
    static std::int64_t ReadInt64(const Value& value, std::int64_t min, std::int64_t max);
    static bool IsEmptyText(const Value& value) {
        return value.is_string() && value.get_ref<const std::string&>().empty();
    }

    template <class T>
    static void ReadVector(const Value& value, T& into);
    template <class T>
    static void ReadMap(const Value& value, T& into);
    template <class K>
    static K ReadKey(const std::string& name);
    template <class T>
    static void ReadPointer(const Value& value, T& into);
    template <class T, std::size_t... I>
    static void ReadMembers(const std::array<const Value*, sizeof...(I)>& chosen, T& into,
                            std::index_sequence<I...>);
    template <std::size_t I, class T>
    static void ReadMember(const Value* value, T& into);
};

template <class T>
void Reader::Read(const Value& value, T& into) {
    // Tested first, so a type that has both its own ReadJson and a member table is read by
    // ReadJson.
    if constexpr (OwnConverter<T>) {
        T::ReadJson(value, into);
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type too, so this branch has to stand before the integral one;
        // behind it, a bool would be read as a number.
        into = ReadBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        // The range checked is that of the underlying type, not the list of enumerators, so a
        // number without an enumerator is accepted.
        into = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        into = ReadInteger<T>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        into = ReadFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        into = ReadDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        into = ReadText(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!value.is_string()) Fail("a date text", value);
        into = DateText::Read(value.get_ref<const std::string&>());
    } else if constexpr (IsOptional<T>::value) {
        // "" is the data's way of saying none, except for a text, where it is a value.
        if (value.is_null() || (!std::is_same_v<typename T::value_type, std::string> && IsEmptyText(value))) {
            into.reset();
        } else {
            // A value already held is filled in place: record members absent from the JSON keep
            // what they had. ReadPointer differs and builds a new object.
            if (!into) into.emplace();
            Read(value, *into);
        }
    } else if constexpr (IsVector<T>::value) {
        ReadVector(value, into);
    } else if constexpr (IsMap<T>::value) {
        ReadMap(value, into);
    } else if constexpr (IsOwningPointer<T>::value) {
        ReadPointer(value, into);
    } else if constexpr (Record<T>) {
        ReadRecord(value, into);
    } else {
        static_assert(sizeof(T) == 0,
                      "no JSON reading for this type: give it a JsonMembers table or ReadJson/WriteJson");
    }
}

template <std::integral T>
T Reader::ReadInteger(const Value& value) {
    // The bounds travel to ReadInt64 as std::int64_t. The largest uint32_t, 4294967295, fits
    // there; the largest uint64_t does not.
    static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t),
                  "unsigned 64-bit members are not supported");
    return static_cast<T>(ReadInt64(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

template <class T>
void Reader::ReadVector(const Value& value, T& into) {
    // Old contents go before the shape is checked, so null gives an empty vector and a wrong shape
    // throws with the vector already empty.
    into.clear();
    if (value.is_null()) return;
    if (!value.is_array()) Fail("an array", value);
    into.reserve(value.size());
    std::size_t index = 0;
    for (const Value& element : value) {
        // An element is read into a local and added once it has succeeded, so a failure at index 2
        // leaves elements 0 and 1 in the vector. This also suits vector<bool>, whose elements
        // cannot be bound to a bool&.
        typename T::value_type item{};
        try {
            Read(element, item);
        } catch (JsonError& error) {
            error.PrependIndex(index);
            throw;
        }
        into.push_back(std::move(item));
        ++index;
    }
}

template <class K>
K Reader::ReadKey(const std::string& name) {
    if constexpr (std::is_same_v<K, std::string>) {
        return name;
    } else if constexpr (std::is_enum_v<K>) {
        // Object names are text, so the name is wrapped as a string value to pass through the
        // numeric-string rule: "12" becomes 12.
        return static_cast<K>(ReadInteger<std::underlying_type_t<K>>(Value(name)));
    } else {
        static_assert(std::is_integral_v<K>, "map keys are text or integers");
        return ReadInteger<K>(Value(name));
    }
}

template <class T>
void Reader::ReadMap(const Value& value, T& into) {
    into.clear();
    if (value.is_null()) return;
    if (!value.is_object()) Fail("an object", value);
    for (const auto& [name, element] : value.get_ref<const Value::object_t&>()) {
        typename T::mapped_type item{};
        try {
            auto key = ReadKey<typename T::key_type>(name);
            Read(element, item);
            // When two entries give the same key, the later one wins.
            into.insert_or_assign(std::move(key), std::move(item));
        } catch (JsonError& error) {
            error.PrependMember(name);
            throw;
        }
    }
}

template <class T>
void Reader::ReadPointer(const Value& value, T& into) {
    using Element = typename T::element_type;
    if (value.is_null() || IsEmptyText(value)) {
        into.reset();
    } else if constexpr (HasFamily<Element>) {
        into = Element::JsonFamily().Read(value);
    } else {
        // Filled completely before it is assigned: if Read throws, the old pointer stays, and
        // other owners of a shared object do not see it change.
        auto made = std::make_unique<Element>();
        Read(value, *made);
        into = std::move(made);
    }
}

template <Record T>
void Reader::ReadRecord(const Value& value, T& into) {
    static_assert(MemberNamesAreDistinct<T>(),
                  "two JSON members of this record have the same name, ignoring case");
    if (value.is_null()) {
        into = T{};
        return;
    }
    if (!value.is_object()) Fail("an object", value);
    constexpr const auto& names = MemberNames<T>;
    constexpr std::size_t count = names.size();
    // Pick each member's entry first: an exact name beats one that differs in case wherever it is.
    std::array<const Value*, count> chosen{};
    std::array<bool, count> exact{};
    for (const auto& [name, element] : value.get_ref<const Value::object_t&>()) {
        std::size_t found = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i] == name) {
                found = i;
                break;
            }
        }
        // An exact name overwrites whatever the slot holds, while the case-insensitive pass below
        // fills an empty slot and nothing else. For a member "hp", {"HP":1,"hp":2,"Hp":3} gives 2:
        // HP fills the slot, hp replaces it, Hp finds it taken.
        if (found < count) {
            chosen[found] = &element;
            exact[found] = true;
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (SameIgnoringCase(names[i], name)) {
                if (!chosen[i]) chosen[i] = &element;
                break;
            }
        }
    }
    ReadMembers(chosen, into, std::make_index_sequence<count>{});
}

// Fields differ in type, so they are reached by compile-time index, not in a loop. The comma fold
// runs left to right: members are filled in table order, whatever the document's order.
template <class T, std::size_t... I>
void Reader::ReadMembers(const std::array<const Value*, sizeof...(I)>& chosen, T& into,
                         std::index_sequence<I...>) {
    (ReadMember<I>(chosen[I], into), ...);
}

template <std::size_t I, class T>
void Reader::ReadMember(const Value* value, T& into) {
    // No entry: the field keeps its value. A JSON null is a present entry and goes on to Read.
    if (!value) return;
    constexpr auto member = std::get<I>(T::JsonMembers);
    try {
        Read(*value, into.*(member.field));
    } catch (JsonError& error) {
        error.PrependMember(member.name);
        throw;
    }
}

}  // namespace engine::json
