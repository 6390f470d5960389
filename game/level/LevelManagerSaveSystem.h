#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/GameState.h"

namespace game {

class LevelManager;

// The unfinished level in the device store: written after each change of play, read back when
// the level scene starts, deleted when the level ends. One value per language for numbered
// levels, one per date and language for daily puzzles.
class LevelManagerSaveSystem {
public:
    static constexpr std::string_view BaseKey = "GameSaveData2";

    // "GameSaveData2_CurrentLevel_{code}" or "GameSaveData2_Daily_{yyyyMMdd}_{code}".
    static std::string GetSaveKey(const LevelManager& manager, std::string_view baseKey = BaseKey);
    // Nothing once every tile is locked, nor for a numbered level that is not the player's own.
    static void SaveGameState(const LevelManager& manager);
    // The restored state, or none (nothing stored, another session's value, or an error, which
    // deletes the value). Builds the board from the stored record when the controller has none.
    static std::optional<GameState> LoadGameState(LevelManager& manager);
    static void ActivateCompletedGroupPlaceholders(LevelManager& manager,
                                                   const std::vector<std::string>& ids);
    static void ClearSaveData(const LevelManager& manager);
    // The current state of the controller, merged over stored (the level record is kept when it
    // is the same level's).
    static GameState Capture(const LevelManager& manager, GameState stored);

private:
    static void RestoreWordStates(LevelManager& manager, const std::vector<WordState>& states);
    static void RestoreCompletedGroups(LevelManager& manager, const std::vector<std::string>& ids);
};

}  // namespace game
