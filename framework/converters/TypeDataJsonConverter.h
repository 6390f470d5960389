#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/json/Family.h"
#include "framework/attributes/EnumToObjectAttribute.h"
#include "framework/converters/TypeDataJsonConverterStorage.h"
#include "framework/serialization/TypeRegistry.h"

namespace framework {

// The polymorphic JSON reader of one family of classes: the object's numeric "type" member (any
// case) names a value of TEnum, and that value's EnumToObjectAttribute names the class made and
// filled from the same object. Only classes in TEnum's tables can ever be made.
//
// A number TEnum does not declare reads as the class of value 0 (a data error when 0 is not
// declared); a declared value without the attribute reads as none, as do a JSON null and an
// object without "type". Two "type" members, a null or non-numeric one, and a value that is not
// an object are data errors. Writing is the ordinary member-by-member form with "Type" first.
//
// A concrete reader names itself, and its family's base binds to it:
//     class RewardTypeDataJsonConverter
//         : public framework::TypeDataJsonConverter<RewardTypeDataJsonConverter, RewardType, Reward> {
//     public:
//         static constexpr std::string_view Name = "RewardTypeDataJsonConverter";
//     };
//     const engine::json::Family<Reward>& Reward::JsonFamily() {
//         return RewardTypeDataJsonConverter::Family();
//     }
template <class Converter, TabledEnum TEnum, class Base>
class TypeDataJsonConverter {
public:
    static_assert(std::is_same_v<std::underlying_type_t<TEnum>, int>, "type numbers are 32-bit integers");

    // Built from TEnum's tables on first use; also adds Base to TypeDataJsonConverterStorage and
    // to TypeRegistry.
    static const engine::json::Family<Base>& Family() {
        static const engine::json::Family<Base> family = Build();
        static const bool added = [] {
            TypeDataJsonConverterStorage::Add(Converter::Name, family);
            TypeRegistry::Add<Base>();
            return true;
        }();
        (void)added;
        return family;
    }

private:
    using Tables = EnumTables<TEnum>;

    static engine::json::Family<Base> Build() {
        engine::json::Family<Base> family{std::string(Converter::Name)};
        std::set<int> claimed;
        // The first declared value of a number wins, as does its first object attribute.
        for (const auto& member : Tables::Members) {
            const int number = static_cast<int>(member.value);
            if (!claimed.insert(number).second) continue;
            if (!AddClassOf(family, number)) family.AddNone(number);
        }
        return family;
    }

    static bool AddClassOf(engine::json::Family<Base>& family, int number) {
        if constexpr (HasEnumAttributes<Tables>) {
            return std::apply(
                [&](const auto&... attribute) { return (AddIfObjectOf(family, number, attribute) || ...); },
                Tables::Attributes);
        } else {
            return false;
        }
    }

    template <class Attribute>
    static bool AddIfObjectOf(engine::json::Family<Base>& family, int number, const Attribute& attribute) {
        if constexpr (IsEnumToObjectAttribute<Attribute>::value) {
            if (attribute.value != number) return false;
            family.template Add<typename Attribute::Type>(number);
            return true;
        } else {
            return false;
        }
    }
};

}  // namespace framework
