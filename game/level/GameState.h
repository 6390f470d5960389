#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "game/level/LevelJsonData.h"
#include "game/level/WordState.h"

namespace game {

// The stored record of an unfinished level: its counters, every tile and the level's own record,
// so a level resumes as it started even when the catalogue changed meanwhile.
struct GameState {
    int levelNo = 0;
    bool isDailyGame = false;
    // Readable text for a daily puzzle, "" otherwise; nothing reads it back.
    std::string dailyGameDate;
    int totalMistake = 0;
    int mistakeAmount = 0;
    int submitAmount = 0;
    int totalSubmitUsed = 0;
    int keepPlayedCount = 0;
    int keepPlayingRewardedUsed = 0;
    std::string language_code;
    // One per tile, in the controller's tile order.
    std::vector<WordState> wordStates;
    // Every group of the level, found or not, in the level's order.
    std::vector<std::string> completedGroupIDs;
    std::optional<LevelJsonData> levelData;
    // The level levelData belongs to.
    int levelDataNo = 0;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("levelNo", &GameState::levelNo),
        engine::json::Member("isDailyGame", &GameState::isDailyGame),
        engine::json::Member("dailyGameDate", &GameState::dailyGameDate),
        engine::json::Member("totalMistake", &GameState::totalMistake),
        engine::json::Member("mistakeAmount", &GameState::mistakeAmount),
        engine::json::Member("submitAmount", &GameState::submitAmount),
        engine::json::Member("totalSubmitUsed", &GameState::totalSubmitUsed),
        engine::json::Member("keepPlayedCount", &GameState::keepPlayedCount),
        engine::json::Member("keepPlayingRewardedUsed", &GameState::keepPlayingRewardedUsed),
        engine::json::Member("language_code", &GameState::language_code),
        engine::json::Member("wordStates", &GameState::wordStates),
        engine::json::Member("completedGroupIDs", &GameState::completedGroupIDs),
        engine::json::Member("levelData", &GameState::levelData),
        engine::json::Member("levelDataNo", &GameState::levelDataNo),
    };
};

}  // namespace game
