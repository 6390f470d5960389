/*
 * Lists the mission kinds and ties each number to a text name and to the class that implements it.
 * The tables are constexpr data, so adding a kind takes an enumerator, a Members entry and an
 * Attributes entry together.
 */
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "framework/attributes/EnumTables.h"
#include "framework/attributes/EnumToObjectAttribute.h"
#include "game/events/GameEventState.h"

namespace game {

// Declarations are enough, as the classes serve only as template arguments here. Including a
// header such as LevelCompletionMission.h would be circular, since it includes BaseMission.h,
// which includes this one.
class LevelCompletionMission;
class DailyLoginMission;
class PurchaseMisson;
class SpendCoinMission;
class SpendBoosterMission;
class CompleteDailyChallenge;
class WatchRewardedMission;
class CompleteWordGroupMission;
class LevelFirstTryMission;
class MultiEventMission;

// The kinds of mission; the number is the definition's "type".
enum class MissionType {
    // Renumbering would make existing definitions load as another kind.
    LevelCompletion = 0,
    DailyLogin = 1,
    Purchase = 2,
    SpendCoin = 3,
    SpendBooster = 4,
    CompleteDailyChallenge = 5,
    WatchRewarded = 6,
    CompleteWordGroup = 7,
    FirstTry = 8,
    MultiEventPoints = 9,
};

struct MissionTypeTables {
    using T = MissionType;
    static constexpr std::string_view Name = "MissionType";
    // These texts are more than labels: BaseMission uses the kind's name as its default icon key
    // and analytics name, so a changed text can change both.
    static constexpr std::array Members{
        framework::EnumMember{T::LevelCompletion, "LevelCompletion"},
        framework::EnumMember{T::DailyLogin, "DailyLogin"},
        framework::EnumMember{T::Purchase, "Purchase"},
        framework::EnumMember{T::SpendCoin, "SpendCoin"},
        framework::EnumMember{T::SpendBooster, "SpendBooster"},
        framework::EnumMember{T::CompleteDailyChallenge, "CompleteDailyChallenge"},
        framework::EnumMember{T::WatchRewarded, "WatchRewarded"},
        framework::EnumMember{T::CompleteWordGroup, "CompleteWordGroup"},
        framework::EnumMember{T::FirstTry, "FirstTry"},
        framework::EnumMember{T::MultiEventPoints, "MultiEventPoints"},
    };
    // The class cannot be worked out from the enumerator: FirstTry maps to LevelFirstTryMission
    // and MultiEventPoints to MultiEventMission.
    static constexpr std::tuple Attributes{
        framework::EnumToObjectAttribute<LevelCompletionMission>(T::LevelCompletion),
        framework::EnumToObjectAttribute<DailyLoginMission>(T::DailyLogin),
        framework::EnumToObjectAttribute<PurchaseMisson>(T::Purchase),
        framework::EnumToObjectAttribute<SpendCoinMission>(T::SpendCoin),
        framework::EnumToObjectAttribute<SpendBoosterMission>(T::SpendBooster),
        framework::EnumToObjectAttribute<CompleteDailyChallenge>(T::CompleteDailyChallenge),
        framework::EnumToObjectAttribute<WatchRewardedMission>(T::WatchRewarded),
        framework::EnumToObjectAttribute<CompleteWordGroupMission>(T::CompleteWordGroup),
        framework::EnumToObjectAttribute<LevelFirstTryMission>(T::FirstTry),
        framework::EnumToObjectAttribute<MultiEventMission>(T::MultiEventPoints),
    };
};
// The return type links the enum to its tables; declared in the enum's namespace, it can be found
// by argument-dependent lookup.
MissionTypeTables EnumTablesOf(MissionType);

}  // namespace game
