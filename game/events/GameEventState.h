#pragma once

#include <array>
#include <string_view>

#include "framework/attributes/EnumTables.h"

namespace game {

// The saved phase of one run of an event ("S").
enum class GameEventState {
    Wait = 0,
    Start = 1,
    End = 2,
    NotStart = 3,
};

// The state of one reward step or mission reward: still ahead, reached, claimed.
enum class EventProgressState {
    Empty = -1,
    Win = 0,
    Claim = 1,
};

// The kinds of live event; the number is the definition's "type".
enum class EventType {
    CurrencyChallenge = 0,
    WordPoint = 1,
    LevelStreak = 2,
    DailyAchievements = 3,
};

struct EventTypeTables {
    using T = EventType;
    static constexpr std::string_view Name = "EventType";
    static constexpr std::array Members{
        framework::EnumMember{T::CurrencyChallenge, "CurrencyChallenge"},
        framework::EnumMember{T::WordPoint, "WordPoint"},
        framework::EnumMember{T::LevelStreak, "LevelStreak"},
        framework::EnumMember{T::DailyAchievements, "DailyAchievements"},
    };
};
EventTypeTables EnumTablesOf(EventType);

}  // namespace game
