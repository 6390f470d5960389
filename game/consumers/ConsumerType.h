/*
 * Lists the ways to pay and links each one to its name and its consumer class. Consumer::Name and
 * the JSON converter rest on these tables, so a new kind needs an enum value, a member entry and
 * an attribute entry.
 */
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "framework/attributes/EnumTables.h"
#include "framework/attributes/EnumToObjectAttribute.h"

namespace game {

// Declared only, because the consumer headers include this one through Consumer.h and including
// them here would form a cycle.
class FreeConsumer;
class CoinConsumer;
class PassConsumer;
class ConnectConsumer;
class HintConsumer;
class LifeConsumer;
class RewardedVideosConsumer;
class MagnifierConsumer;

// What a price is paid in. The number is what consumer JSON carries under "type".
enum class ConsumerType {
    // Negative, so that the numbers from 0 up stay with the prices that follow.
    Free = -1,
    Coin = 0,
    Pass = 1,
    Connect = 2,
    Hint = 3,
    Life = 4,
    RewardedVideos = 5,
    Magnifier = 6,
};

struct ConsumerTypeTables {
    using T = ConsumerType;
    static constexpr std::string_view Name = "ConsumerType";
    // These spellings, put in lower case, become Consumer::Name: "RewardedVideos" gives
    // "rewardedvideos".
    static constexpr std::array Members{
        framework::EnumMember{T::Free, "Free"},
        framework::EnumMember{T::Coin, "Coin"},
        framework::EnumMember{T::Pass, "Pass"},
        framework::EnumMember{T::Connect, "Connect"},
        framework::EnumMember{T::Hint, "Hint"},
        framework::EnumMember{T::Life, "Life"},
        framework::EnumMember{T::RewardedVideos, "RewardedVideos"},
        framework::EnumMember{T::Magnifier, "Magnifier"},
    };
    // Each entry pairs a value with the class that represents it.
    static constexpr std::tuple Attributes{
        framework::EnumToObjectAttribute<FreeConsumer>(T::Free),
        framework::EnumToObjectAttribute<CoinConsumer>(T::Coin),
        framework::EnumToObjectAttribute<PassConsumer>(T::Pass),
        framework::EnumToObjectAttribute<ConnectConsumer>(T::Connect),
        framework::EnumToObjectAttribute<HintConsumer>(T::Hint),
        framework::EnumToObjectAttribute<LifeConsumer>(T::Life),
        framework::EnumToObjectAttribute<RewardedVideosConsumer>(T::RewardedVideos),
        framework::EnumToObjectAttribute<MagnifierConsumer>(T::Magnifier),
    };
};
// The return type leads from the enum to its tables; argument-dependent lookup can find this
// overload from a ConsumerType argument.
ConsumerTypeTables EnumTablesOf(ConsumerType);

}  // namespace game
