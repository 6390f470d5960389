/*
 * Checks that an unfinished level survives leaving the scene, and when its stored state is used,
 * ignored, replaced or deleted. The tests play through taps and submits, which make the manager
 * write JSON into the cache, then read that text back or rebuild the scene on top of it. The cache
 * outlives the scene, so a test can also plant or edit a value before the level starts. Numbered
 * levels share one slot, while a daily puzzle has a slot for its date.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/json/Json.h"
#include "framework/serialization/CacheSystem.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/GameState.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/WinPanel.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using framework::CacheSystem;
using game::GameState;
using game::LevelManagerSaveSystem;
using game::Word;

// The level number is not part of the key, so a stored value has to be matched by the level number
// inside it. The value of level 12 can therefore be found while level 13 is starting.
constexpr const char* LevelKey = "GameSaveData2_CurrentLevel_en";

// Reads from the data folder beside this source file. Trailing newlines and spaces are cut because
// the text is compared exactly with the JSON writer's output. A file that cannot be opened gives
// an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "data" / name);
    std::stringstream text;
    text << file.rdbuf();
    std::string json = text.str();
    while (!json.empty() && (json.back() == '\n' || json.back() == ' ')) json.pop_back();
    return json;
}

// What a restore must bring back of a tile, keyed by its identity.
using TileKey = std::pair<int, int>;
using TileState = std::tuple<int, int, bool, bool, bool, bool>;

class LevelSaveTest : public game_testing::LevelFixture {
protected:
    // Leaves the scene as a killed application would and starts the level scene again.
    game::LevelManager* Reopen(int level) {
        // No save is requested here, so only what was stored earlier can come back. The frame lets
        // the destruction take effect before the next scene is built.
        engine::Destroy(manager->GetGameObject().Parent());
        Frame();
        return Play(level);
    }
    // The map counts the tiles already taken from each group, so {2, 2, 3, 3} taps the first two
    // tiles of group 2 and the first two of group 3. Tiles selected earlier are not cleared first.
    void Submit(const std::vector<int>& groups) {
        std::map<int, std::size_t> next;
        for (int group : groups) Tap(OfGroup(group).at(next[group]++));
        manager->SubmitButtonClick();
    }
    // Keyed by group and word index rather than by pointer, because Reopen builds new tile
    // objects. Selection is left out, as a restore is expected to drop it.
    std::map<TileKey, TileState> Snapshot() const {
        std::map<TileKey, TileState> tiles;
        for (Word* tile : Tiles())
            tiles[{tile->groupIndex, tile->wordIndex}] = {
                tile->x, tile->y, tile->IsLocked, tile->IsOnScreen, tile->HasHint(), tile->HasConnection()};
        return tiles;
    }
    GameState Stored(const std::string& key = LevelKey) const {
        return engine::Json::Read<GameState>(CacheSystem::GetJson(key));
    }
};

TEST_F(LevelSaveTest, ALeftLevelComesBackAsItStoodWithNothingSelected) {
    Play(1);
    Submit({1, 1, 1, 1});
    Seconds(2);
    // A wrong guess costs one mistake and leaves its four tiles selected, which gives the restore
    // a selection to drop.
    Submit({2, 2, 3, 3});
    Seconds(1);
    OfGroup(0).front()->SetHasHint(true);
    OfGroup(3).back()->SetHasConnection(true);
    manager->keepPlayedCount = 2;
    manager->keepPlayingRewardedUsed = 1;
    // The hint, the connection and the two counters were changed directly after the last submit,
    // so the save has to be called by hand to include them.
    LevelManagerSaveSystem::SaveGameState(*manager);
    const auto before = Snapshot();
    ASSERT_EQ(manager->GetSelectedCount(), 4);

    Reopen(1);
    EXPECT_TRUE(manager->loadedFromSave);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(manager->GetSelectedCount(), 0);
    // Five mistakes are allowed and one was made, so four remain. Both numbers are stored and both
    // must return.
    EXPECT_EQ(manager->mistakeAmount, 4);
    EXPECT_EQ(manager->totalMistake, 1);
    EXPECT_EQ(manager->keepPlayedCount, 2);
    EXPECT_EQ(manager->keepPlayingRewardedUsed, 1);
    EXPECT_EQ(manager->submitAmount, 8);
    EXPECT_EQ(manager->_totalGroupCountText->GetText(), "1/4");
    const auto panels = manager->_foundGroupsPopup->Panels();
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_TRUE(panels[1]->GetGameObject().ActiveSelf()) << "the found group's bar waits in the popup";
    EXPECT_FALSE(panels[2]->GetGameObject().ActiveSelf());
    for (Word* tile : Tiles()) {
        if (!tile->IsLocked) continue;
        EXPECT_EQ(tile->GetGameObject().Parent(), manager->foundWordTransform.Get());
        EXPECT_EQ(tile->GetRectTransform().AnchoredPosition().y, game::LevelManager::StripY);
    }
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_started"), 1) << "a restore starts nothing";
    EXPECT_TRUE(Logged(engine::LogType::Info,
                       "Loaded mistake data: totalMistakesMade=1, mistakesRemaining=4, "
                       "totalAllowed=5"));
    EXPECT_TRUE(Logged(engine::LogType::Info, "Game state loaded successfully"));
}

TEST_F(LevelSaveTest, TheStoredTextKeepsFieldOrderAndWritesNulls) {
    const std::string fixture = Fixture("game_state_level12.json");
    ASSERT_FALSE(fixture.empty());
    GameState state;
    state.levelNo = 12;
    state.totalMistake = 2;
    state.mistakeAmount = 3;
    state.submitAmount = 8;
    state.language_code = "en";
    state.wordStates.push_back({0, 1, 2, false, false, true, false, true, "g0"});
    state.completedGroupIDs = {"g0", "g1", "g2", "g3"};
    state.levelData = engine::Json::Read<game::LevelJsonData>(*catalogue->GetLevelJson(12));
    state.levelDataNo = 12;
    // The whole text is compared, so a reordered field or an omitted null fails even if the values
    // are right. The next line reads the fixture and writes it again, which shows that nothing is
    // lost on the way in.
    EXPECT_EQ(engine::Json::Write(state), fixture);
    EXPECT_EQ(engine::Json::Write(engine::Json::Read<GameState>(fixture)), fixture);
}

TEST_F(LevelSaveTest, AnotherLevelsValueIsIgnoredAndKeptThenOverwritten) {
    const std::string level12 = Fixture("game_state_level12.json");
    // The foreign value is planted before Play, because the manager looks at the slot while the
    // level starts.
    CacheSystem::Save(LevelKey, level12);
    game::User::SetLevel(13);
    Play(13);
    EXPECT_FALSE(manager->loadedFromSave);
    EXPECT_TRUE(Logged(engine::LogType::Info, "Save data doesn't match current game session"));
    EXPECT_EQ(CacheSystem::GetJson(LevelKey), level12);

    Submit({1, 1, 2, 2});
    const GameState stored = Stored();
    EXPECT_EQ(stored.levelNo, 13);
    EXPECT_EQ(stored.levelDataNo, 13);
    ASSERT_TRUE(stored.levelData);
    EXPECT_EQ(stored.levelData->WordIDs, catalogue->Levels["13"].WordIDs);
    EXPECT_EQ(stored.wordStates.size(), 16u);
    // The count starts from zero for this level. Had the stored 2 mistakes of level 12 leaked in,
    // this would be 3.
    EXPECT_EQ(stored.totalMistake, 1);
}

TEST_F(LevelSaveTest, AValueThatDoesNotParseIsDeletedAtStartOrReplacedBySave) {
    // Cutting at 80 characters ends the text in the middle of the JSON object, so parsing fails.
    const std::string cut = Fixture("game_state_level12.json").substr(0, 80);
    // Makes 12 the player's current level. Without this the level would count as a test level and
    // the submit below would store nothing.
    game::User::SetLevel(12);
    CacheSystem::Save(LevelKey, cut);
    Play(12);
    EXPECT_FALSE(manager->loadedFromSave);
    EXPECT_TRUE(manager->IsInit()) << "a fresh level";
    EXPECT_TRUE(Logged(engine::LogType::Error, "Failed to load game state: "));
    EXPECT_FALSE(CacheSystem::HasData(LevelKey));

    // The start has just deleted the broken value, so it is planted again to reach the other path,
    // where a save finds unreadable text in its slot.
    CacheSystem::Save(LevelKey, cut);
    Submit({1, 1, 2, 2});
    EXPECT_EQ(Stored().totalMistake, 1) << "a save over unreadable text starts from a fresh state";
    EXPECT_TRUE(Logged(engine::LogType::Warning, "cannot be read"));
}

TEST_F(LevelSaveTest, ATestLevelNeverSaves) {
    // The player's level is not set to 12 here, so the manager sees a level that is not the
    // current one and submits leave the cache untouched.
    Play(12);
    Submit({1, 1, 2, 2});
    Submit({1, 1, 1, 1});
    EXPECT_FALSE(CacheSystem::HasData(LevelKey));
    EXPECT_TRUE(Logged(engine::LogType::Info, "Not saving - this is not the current level"));
}

TEST_F(LevelSaveTest, ADailyRestoreUsesItsStoredRecordWithoutTheCatalogue) {
    game::SceneParameters::selectedDate = engine::DateTime(2025, 1, 1);
    Play(0);
    ASSERT_EQ(manager->levelNo, 296);
    Submit({1, 1, 2, 2});
    // The key carries the date as year, month and day, so a daily save never lands in the slot of
    // the numbered levels.
    const std::string key = "GameSaveData2_Daily_20250101_en";
    ASSERT_TRUE(CacheSystem::HasData(key));
    EXPECT_FALSE(CacheSystem::HasData(LevelKey));

    // With the catalogue entry gone, the groups can only come from the level record inside the
    // save. A restore that looked up level 296 would have nothing to build.
    catalogue->Levels.erase("296");
    Reopen(0);
    EXPECT_TRUE(manager->loadedFromSave);
    EXPECT_TRUE(manager->IsInit());
    EXPECT_EQ(manager->mistakeAmount, 4);
    EXPECT_EQ(manager->currentLevel->titles.front()->GroupID, "g4");
}

TEST_F(LevelSaveTest, AGroupWithThreeLockedTilesStaysOnTheBoard) {
    Play(1);
    // The wrong guess is only there to make the manager write a save that can then be edited.
    Submit({1, 1, 2, 2});
    GameState state = Stored();
    int locked = 0;
    // Locks three of the four g2 words. A group counts as found only when all its tiles are
    // locked, so this one must get neither a bar nor a place in the counter.
    for (game::WordState& word : state.wordStates) {
        if (word.groupID == "g2" && locked < 3) {
            word.isLocked = true;
            ++locked;
        }
    }
    CacheSystem::Save(LevelKey, engine::Json::Write(state));
    Reopen(1);
    ASSERT_TRUE(manager->loadedFromSave);
    int onBoard = 0;
    for (Word* tile : Tiles()) {
        if (tile->groupIndex != 2) continue;
        EXPECT_EQ(tile->GetGameObject().Parent(), manager->boardTransform.Get());
        // The flag adds 1 for a locked tile and 0 for a free one, so the total is the number of
        // locked tiles still under the board.
        onBoard += tile->IsLocked;
    }
    EXPECT_EQ(onBoard, 3);
    EXPECT_FALSE(manager->_foundGroupsPopup->Panels()[2]->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->_totalGroupCountText->GetText(), "0/4");
}

TEST_F(LevelSaveTest, TheLastGroupClearsTheSave) {
    Play(1);
    Submit({1, 1, 2, 2});
    ASSERT_TRUE(CacheSystem::HasData(LevelKey));
    for (int group : {0, 1, 2, 3}) {
        for (Word* tile : Tiles()) {
            // The wrong guess left four tiles selected, and a tap on a selected tile releases it.
            // Without this the first submit would mix old picks with the new group.
            if (tile->IsSelected()) Tap(tile);
        }
        Submit({group, group, group, group});
        Seconds(2);
    }
    EXPECT_TRUE(manager->IsGameEnd());
    EXPECT_FALSE(CacheSystem::HasData(LevelKey));
}

}  // namespace
