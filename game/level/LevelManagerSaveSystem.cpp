/*
 * Keeps one unfinished level as JSON in CacheSystem and puts it back on the board. Saving reads
 * the value already under the key, lets Capture overwrite its counters and tiles from the
 * controller, and writes the result whole. Loading checks that a numbered level's value fits the
 * session, builds the board from the stored record if there are no tiles, then restores counters,
 * tiles and found groups in that order. Saving, loading and deleting derive the key from the
 * controller, so its mode, language and, for daily play, the selected date must be set first.
 */
#include "game/level/LevelManagerSaveSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/util/DateTimeFormat.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/SceneParameters.h"
#include "game/config/RemoteConfig.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelsData.h"
#include "game/level/WinPanel.h"
#include "game/level/Word.h"
#include "game/player/User.h"

namespace game {
namespace {

using framework::CacheSystem;
using framework::Debugger;

// An id in the stored list does not prove that its group was found, so both group methods below
// count these tiles and go on only with exactly four.
std::vector<Word*> LockedOf(const LevelManager& manager, const std::string& id) {
    std::vector<Word*> tiles;
    for (Word* tile : manager.Words()) {
        if (tile->IsLocked && tile->levelData && tile->levelData->GroupID == id) tiles.push_back(tile);
    }
    return tiles;
}

// False without a current level, so callers skip the id instead of reading titles through a null
// pointer.
bool HasGroup(const LevelManager& manager, const std::string& id) {
    if (!manager.currentLevel) return false;
    const auto& titles = manager.currentLevel->titles;
    return std::any_of(titles.begin(), titles.end(), [&](const auto& group) { return group->GroupID == id; });
}

}  // namespace

std::string LevelManagerSaveSystem::GetSaveKey(const LevelManager& manager, std::string_view baseKey) {
    // Both conditions are needed because the daily branch dereferences selectedDate; a daily game
    // without one gets the numbered levels' key.
    if (!manager.isDailyGame || !SceneParameters::selectedDate)
        return std::string(baseKey) + "_CurrentLevel_" + manager.language_code;
    return std::string(baseKey) + "_Daily_" +
           engine::DateTimeFormat::Format(*SceneParameters::selectedDate, "yyyyMMdd") + "_" +
           manager.language_code;
}

// The incoming state is the value read from the store, or a fresh GameState. Its level record can
// survive; the counters, tiles and group ids are replaced from the controller.
GameState LevelManagerSaveSystem::Capture(const LevelManager& manager, GameState state) {
    state.mistakeAmount = manager.mistakeAmount;
    state.levelNo = manager.levelNo;
    state.isDailyGame = manager.isDailyGame;
    state.dailyGameDate =
        manager.isDailyGame && SceneParameters::selectedDate
            ? engine::DateTimeFormat::Format(*SceneParameters::selectedDate, "yyyy-MM-dd HH:mm:ss")
            : "";
    state.totalMistake = manager.totalMistake;
    state.submitAmount = manager.submitAmount;
    state.totalSubmitUsed = manager.totalSubmitUsed;
    state.keepPlayedCount = manager.keepPlayedCount;
    state.keepPlayingRewardedUsed = manager.keepPlayingRewardedUsed;
    state.language_code = manager.language_code;

    // The catalogue is asked when there is no record yet or it belongs to another level number.
    // Once level 12's record is stored, further saves of level 12 reuse it.
    if (!state.levelData || state.levelDataNo != manager.levelNo) {
        const auto levels = RemoteConfig::Levels();
        const std::optional<std::string> record =
            levels ? levels->GetLevelJson(manager.levelNo) : std::nullopt;
        if (record) {
            state.levelData = engine::Json::Read<LevelJsonData>(*record);
            state.levelDataNo = manager.levelNo;
        } else {
            Debugger::LogWarning("Level " + std::to_string(manager.levelNo) +
                                 ": the catalogue has no record to save with the level");
        }
    }

    state.wordStates.clear();
    for (const Word* tile : manager.Words()) {
        WordState word;
        word.index = tile->wordIndex;
        word.x = tile->x;
        word.y = tile->y;
        word.isLocked = tile->IsLocked;
        // Written as false whatever the tile shows, so an unlocked tile comes back unselected.
        word.isSelected = false;
        word.isOnScreen = tile->IsOnScreen;
        word.hasConnection = tile->HasConnection();
        word.hasHint = tile->HasHint();
        word.groupID = tile->levelData ? tile->levelData->GroupID : "";
        state.wordStates.push_back(std::move(word));
    }
    state.completedGroupIDs.clear();
    if (manager.currentLevel) {
        // Every title of the level goes in, with no check that its tiles are locked; the restoring
        // side does that filtering.
        for (const auto& group : manager.currentLevel->titles)
            state.completedGroupIDs.push_back(group->GroupID);
    }
    return state;
}

void LevelManagerSaveSystem::SaveGameState(const LevelManager& manager) {
    if (manager.IsGameEnd()) return;
    // Numbered levels share one key per language, so replaying level 5 while the player stands at
    // level 9 must not overwrite the progress stored for level 9.
    if (!manager.isDailyGame && manager.levelNo != User::GetLevel()) {
        Debugger::Log("Not saving - this is not the current level");
        return;
    }
    const std::string key = GetSaveKey(manager);
    GameState stored;
    if (const std::string text = CacheSystem::GetJson(key); !text.empty()) {
        try {
            stored = engine::Json::Read<GameState>(text);
        } catch (const std::exception& error) {
            // The value is rewritten whole below, so nothing of it is worth keeping.
            Debugger::LogWarning("The stored game state under " + key + " cannot be read (" + error.what() +
                                 "); it is replaced by the running level");
            stored = GameState{};
        }
    }
    CacheSystem::Save(key, engine::Json::Write(Capture(manager, std::move(stored))));
}

std::optional<GameState> LevelManagerSaveSystem::LoadGameState(LevelManager& manager) {
    const std::string key = GetSaveKey(manager);
    if (!CacheSystem::HasData(key)) {
        Debugger::Log("No save data found for current level/language");
        return std::nullopt;
    }
    try {
        GameState state = engine::Json::Read<GameState>(CacheSystem::GetJson(key));
        // The key for numbered levels carries no level number, so the value itself has to prove
        // that it belongs to this level. The mode is compared too, because a daily game without a
        // selected date saves under the same key.
        if (!manager.isDailyGame &&
            (state.levelNo != manager.levelNo || state.language_code != manager.language_code ||
             state.isDailyGame != manager.isDailyGame)) {
            // A mismatch leaves the stored value in place; the deletion happens in the exception
            // path below.
            Debugger::Log("Save data doesn't match current game session");
            return std::nullopt;
        }
        // RestoreWordStates can only update tiles that exist, so an empty board is built first. A
        // missing record throws and ends in the catch block like an unreadable value.
        if (manager.Words().empty()) {
            if (!state.levelData) throw std::runtime_error("the stored value holds no level record");
            manager.StartGame(state.levelData);  // throws when the record cannot be built
        }
        // Copied after StartGame, so the stored counters have the last word over whatever starting
        // the level sets.
        manager.mistakeAmount = state.mistakeAmount;
        manager.totalMistake = state.totalMistake;
        manager.submitAmount = state.submitAmount;
        manager.totalSubmitUsed = state.totalSubmitUsed;
        manager.keepPlayedCount = state.keepPlayedCount;
        manager.keepPlayingRewardedUsed = state.keepPlayingRewardedUsed;
        // Used for the log line alone; the remaining mistakes come from the stored value, not from
        // this configured limit.
        const int allowed = RemoteConfig::GetMistakes(std::to_string(manager.levelNo),
                                                      RemoteConfig::GetMistakes("default", 5));
        Debugger::Log("Loaded mistake data: totalMistakesMade=" + std::to_string(state.totalMistake) +
                      ", mistakesRemaining=" + std::to_string(manager.mistakeAmount) +
                      ", totalAllowed=" + std::to_string(allowed));
        // The tiles must come first: RestoreCompletedGroups recognises a found group by the locks
        // set here.
        RestoreWordStates(manager, state.wordStates);
        RestoreCompletedGroups(manager, state.completedGroupIDs);
        // These calls run once the counters and tiles hold their restored values, so they work on
        // those and not on a fresh level's.
        manager.MadeMistake();
        manager.CheckButtons();
        manager.UpdateFoundWordGroupText();
        Debugger::Log("Game state loaded successfully");
        return state;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to load game state: ") + error.what());
        // Deleting the value keeps the same failure from repeating at the next load.
        ClearSaveData(manager);
        return std::nullopt;
    }
}

void LevelManagerSaveSystem::RestoreWordStates(LevelManager& manager, const std::vector<WordState>& states) {
    const std::vector<Word*> words = manager.Words();
    for (const WordState& state : states) {
        // Index and group must both agree, so an entry that no longer fits the board is skipped
        // instead of being applied to a different word.
        const auto found = std::find_if(words.begin(), words.end(), [&](Word* tile) {
            return tile->wordIndex == state.index && tile->levelData &&
                   tile->levelData->GroupID == state.groupID;
        });
        if (found == words.end()) continue;
        Word& tile = **found;
        tile.x = state.x;
        tile.y = state.y;
        tile.IsOnScreen = state.isOnScreen;
        tile.SetHasConnection(state.hasConnection);
        tile.SetHasHint(state.hasHint);
        tile.SetLocked(state.isLocked);
        // A locked tile gets no selection, activation or board position here;
        // RestoreCompletedGroups places it if its group is complete.
        if (state.isLocked) continue;
        tile.SetSelected(state.isSelected, false);
        tile.GetGameObject().SetActive(state.isOnScreen);
        // A negative coordinate is not passed on as a board position, and the tile stays where it
        // is.
        if (state.isOnScreen && state.x >= 0 && state.y >= 0) tile.SetPosition(state.x, state.y, false);
    }
}

void LevelManagerSaveSystem::RestoreCompletedGroups(LevelManager& manager,
                                                    const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        if (!HasGroup(manager, id)) continue;
        const std::vector<Word*> tiles = LockedOf(manager, id);
        // A group counts as found only with four locked tiles; with three, they keep their locks
        // but are not moved to the strip.
        if (tiles.size() != 4) continue;
        float x = LevelManager::StripX;
        for (Word* tile : tiles) {
            tile->SetLocked(true);
            tile->Hide(true);
            auto& rect = tile->GetRectTransform();
            // The parent is set before the position and size, which are meant relative to it.
            if (manager.foundWordTransform)
                tile->GetGameObject().SetParent(manager.foundWordTransform.Get(), false);
            rect.SetAnchoredPosition({x, LevelManager::StripY});
            const float width = tile->Width();
            // A tile 200 wide becomes 200 by 160, and the next one starts 200 plus StripGap
            // further right.
            rect.SetSizeDelta({width, width - 40});
            x += width + LevelManager::StripGap;
        }
    }
}

// Call this after the tiles are restored, for example with the completedGroupIDs that
// LoadGameState returns, since it relies on the same four locks.
void LevelManagerSaveSystem::ActivateCompletedGroupPlaceholders(LevelManager& manager,
                                                                const std::vector<std::string>& ids) {
    if (!manager._foundGroupsPopup) return;
    const std::vector<WinPanel*> panels = manager._foundGroupsPopup->Panels();
    for (const std::string& id : ids) {
        if (!HasGroup(manager, id) || LockedOf(manager, id).size() != 4) continue;
        const auto panel = std::find_if(panels.begin(), panels.end(), [&](WinPanel* candidate) {
            return candidate->levelData && candidate->levelData->GroupID == id;
        });
        // A group without a matching panel is passed over, and panels of unfinished groups are
        // left as they are.
        if (panel != panels.end()) (*panel)->GetGameObject().SetActive(true);
    }
}

// The key is computed at the time of the call, so call this before the controller's mode, language
// or the selected date changes.
void LevelManagerSaveSystem::ClearSaveData(const LevelManager& manager) {
    CacheSystem::Delete(GetSaveKey(manager));
}

}  // namespace game
