/*
 * Compile-time tests that sort a type into the shapes the reader and writer know, so that both
 * pick their conversion branch with if constexpr and agree on it. Container and pointer shapes are
 * matched by partial specialization on the exact type, so a const or reference-qualified type
 * matches none of them. A record's member table also yields an array of its names, used for lookup
 * and for the check that no two clash.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/json/Member.h"
#include "engine/json/Value.h"

namespace engine::json {

// A declaration is enough here, since HasFamily just names a reference to the type.
template <class Base>
class Family;

// ASCII case folding: member names and "type" are ASCII.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Both sides are folded to lower case, so 'T' and 't' meet; bytes outside A to Z must be
        // equal as they are.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class T>
struct IsMemberTuple : std::false_type {};
// The two packs are deduced side by side, so owners may differ within one table.
template <class... Owners, class... Fields>
struct IsMemberTuple<std::tuple<Member<Owners, Fields>...>> : std::true_type {};
template <>
struct IsMemberTuple<std::tuple<>> : std::true_type {};

// A type with a member table.
template <class T>
concept Record = requires {
    T::JsonMembers;
}
&&IsMemberTuple<std::remove_cv_t<decltype(T::JsonMembers)>>::value;

// A type with its own ReadJson and WriteJson.
template <class T>
concept OwnConverter = requires(const Value& value, T& into, const T& from, Style style) {
    T::ReadJson(value, into);
    { T::WriteJson(from, style) } -> std::same_as<Value>;
};

// A polymorphic base whose classes are chosen by a "type" member.
template <class T>
concept HasFamily = requires {
    { T::JsonFamily() } -> std::same_as<const Family<T>&>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsOrderedMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct IsOwningPointer : std::false_type {};
// Matches the default deleter alone; a unique_ptr with a custom one is not accepted.
template <class T>
struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
inline constexpr std::size_t MemberCount = std::tuple_size_v<std::remove_cv_t<decltype(T::JsonMembers)>>;

// Kept in table order: index i here is the same member as std::get<i> of the table, which
// ReadRecord relies on.
template <Record T>
inline constexpr auto MemberNames = std::apply(
    [](const auto&... member) { return std::array<std::string_view, sizeof...(member)>{member.name...}; },
    T::JsonMembers);

template <Record T>
constexpr bool MemberNamesAreDistinct() {
    const auto& names = MemberNames<T>;
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            // A table with both "Id" and "ID" fails here.
            if (SameIgnoringCase(names[i], names[j])) return false;
        }
    }
    return true;
}

}  // namespace engine::json
