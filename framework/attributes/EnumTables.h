#pragma once

#include <string_view>
#include <type_traits>

namespace framework {

// Enumeration attributes are constexpr tables beside the enumeration: its declared values with
// their names, in declaration order, and the attributes on them. The tables struct is found
// through a function declared (never defined) beside the enumeration:
//
//     enum class RewardType { Coin = 0, Pass = 1, Life = 4 };
//     struct RewardTypeTables {
//         static constexpr std::string_view Name = "RewardType";
//         static constexpr std::array Members{
//             framework::EnumMember{RewardType::Coin, "Coin"},
//             framework::EnumMember{RewardType::Pass, "Pass"},
//             framework::EnumMember{RewardType::Life, "Life"},
//         };
//         static constexpr std::tuple Attributes{
//             framework::EnumToObjectAttribute<CoinReward>(RewardType::Coin),
//             framework::EnumToStringAttribute(RewardType::Coin, "coins"),
//             RewardViewPrefab(RewardType::Coin, "CoinRewardView"),
//         };
//     };
//     RewardTypeTables EnumTablesOf(RewardType);
//
// A class named by EnumToObjectAttribute only needs to be declared there. Attributes may be
// left out when a value has none.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

// The base of every attribute in an Attributes table: the value it sits on.
struct EnumAttribute {
    template <class E>
    requires std::is_enum_v<E>
    constexpr explicit EnumAttribute(E on) : value(static_cast<int>(on)) {}

    int value;
};

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires {
    EnumTablesOf(E{});
};

template <TabledEnum E>
using EnumTables = decltype(EnumTablesOf(E{}));

template <class Tables>
concept HasEnumAttributes = requires {
    Tables::Attributes;
};

}  // namespace framework
