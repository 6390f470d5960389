#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/json/Reader.h"
#include "engine/json/Traits.h"

namespace framework {

// Member-by-member copies over the records' member tables (JsonMembers), matched by exact name.
class ObjectExtensions {
public:
    // Copies each of other's members into obj's member of the same name. With nullValueIgnore
    // only members that are empty (an empty optional or pointer) are filled; members that cannot
    // be empty are then kept. Values are assigned as they are: a member of the same name whose
    // type differs (other than an optional of that type) throws std::invalid_argument.
    template <engine::json::Record To, engine::json::Record From>
    static To& CopyFrom(To& obj, const From& other, bool nullValueIgnore) {
        std::apply([&](const auto&... from) { (CopyMember(obj, other, from, nullValueIgnore), ...); },
                   From::JsonMembers);
        return obj;
    }

    // A new T whose members named by the keys take the entries' values, in the source's order:
    // a JSON value is read into the member, anything else is assigned as it is (as CopyFrom
    // does). Throws std::invalid_argument for a key that names no member or a value of another
    // type, and JsonError for a JSON value of the wrong shape.
    template <engine::json::Record T, class Map>
    static T ToObject(const Map& source) {
        T made{};
        for (const auto& [key, value] : source) {
            const bool set = std::apply(
                [&](const auto&... member) {
                    return (SetIfNamed(made, member, std::string_view(key), value) || ...);
                },
                T::JsonMembers);
            if (!set)
                throw std::invalid_argument("ToObject: no member is named \"" + std::string(key) + "\"");
        }
        return made;
    }

private:
    // Values are never converted: the same type, or the value into an optional of it. (Plain
    // assignability would let an int into a string as one character.)
    template <class Target, class Source>
    static constexpr bool AssignsAsIs() {
        if constexpr (std::is_same_v<Target, Source>) {
            return true;
        } else if constexpr (engine::json::IsOptional<Target>::value) {
            return std::is_same_v<typename Target::value_type, Source>;
        } else {
            return false;
        }
    }

    template <class T>
    static bool IsEmpty(const T& value) {
        if constexpr (engine::json::IsOptional<T>::value) {
            return !value.has_value();
        } else if constexpr (engine::json::IsOwningPointer<T>::value || std::is_pointer_v<T>) {
            return value == nullptr;
        } else {
            return false;
        }
    }

    template <class To, class From, class FromMember>
    static void CopyMember(To& obj, const From& other, const FromMember& from, bool nullValueIgnore) {
        // The first member of that name takes it.
        std::apply([&](const auto&... to) { (CopyIfNamed(obj, other, from, to, nullValueIgnore) || ...); },
                   To::JsonMembers);
    }

    template <class To, class From, class FromMember, class ToMember>
    static bool CopyIfNamed(To& obj, const From& other, const FromMember& from, const ToMember& to,
                            bool nullValueIgnore) {
        if (from.name != to.name) return false;
        auto& target = obj.*(to.field);
        const auto& value = other.*(from.field);
        if constexpr (AssignsAsIs<std::remove_cvref_t<decltype(target)>,
                                  std::remove_cvref_t<decltype(value)>>() &&
                      std::is_copy_assignable_v<std::remove_cvref_t<decltype(target)>>) {
            if (!nullValueIgnore || IsEmpty(target)) target = value;
        } else {
            throw std::invalid_argument("CopyFrom: the member \"" + std::string(to.name) +
                                        "\" cannot take the other's value");
        }
        return true;
    }

    template <class T, class Member, class Value>
    static bool SetIfNamed(T& made, const Member& member, std::string_view key, const Value& value) {
        if (member.name != key) return false;
        auto& target = made.*(member.field);
        if constexpr (std::is_same_v<Value, engine::json::Value>) {
            engine::json::Reader::Read(value, target);
        } else if constexpr (AssignsAsIs<std::remove_cvref_t<decltype(target)>, Value>()) {
            target = value;
        } else {
            throw std::invalid_argument("ToObject: the member \"" + std::string(key) +
                                        "\" cannot take that value");
        }
        return true;
    }
};

}  // namespace framework
