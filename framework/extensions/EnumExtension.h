#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/attributes/EnumTables.h"

namespace framework {

// Reads an enumeration value's entries in the tables beside its enumeration (see EnumTables.h).
class EnumExtension {
public:
    template <TabledEnum E>
    static constexpr bool IsDefined(E value) {
        for (const auto& member : EnumTables<E>::Members) {
            if (member.value == value) return true;
        }
        return false;
    }

    // The first declared name of the value. Throws std::invalid_argument "<Enum> not found." for
    // a number the enumeration does not declare.
    template <TabledEnum E>
    static std::string_view GetName(E value) {
        for (const auto& member : EnumTables<E>::Members) {
            if (member.value == value) return member.name;
        }
        throw NotFound<E>();
    }

    // The value's first attribute of kind A (or a kind derived from it); null when it has none.
    // Throws as GetName does for an undeclared number.
    template <class A, TabledEnum E>
    static const A* GetCustomAttribute(E value) {
        const std::vector<const A*> all = GetCustomAttributes<A>(value);
        return all.empty() ? nullptr : all.front();
    }

    // Every attribute of kind A on the value, in table order.
    template <class A, TabledEnum E>
    static std::vector<const A*> GetCustomAttributes(E value) {
        if (!IsDefined(value)) throw NotFound<E>();
        std::vector<const A*> found;
        if constexpr (HasEnumAttributes<EnumTables<E>>) {
            constexpr const auto& attributes = EnumTables<E>::Attributes;
            Collect<A>(
                attributes, static_cast<int>(value), found,
                std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(attributes)>>>{});
        }
        return found;
    }

private:
    template <TabledEnum E>
    static std::invalid_argument NotFound() {
        return std::invalid_argument(std::string(EnumTables<E>::Name) + " not found.");
    }

    template <class A, class Tuple, std::size_t... I>
    static void Collect(const Tuple& attributes, int value, std::vector<const A*>& found,
                        std::index_sequence<I...>) {
        (CollectOne<A>(std::get<I>(attributes), value, found), ...);
    }

    template <class A, class Entry>
    static void CollectOne(const Entry& entry, int value, std::vector<const A*>& found) {
        if constexpr (std::is_base_of_v<A, Entry>) {
            if (entry.value == value) found.push_back(&entry);
        }
    }
};

}  // namespace framework
