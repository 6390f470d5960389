/*
 * Launches the game over a saved level 40 and checks that the level either comes back with the
 * groups named in the save or, when these cannot be resolved, gives way to a fresh one. The save
 * is written to the cache before startup runs, then the game goes through the menu to the main
 * scene, where the level manager is looked up. Comparisons go from the save that was written to
 * the state the manager ends up with. Both outcomes must leave the player's stored level and coins
 * as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/files/Paths.h"
#include "engine/json/Json.h"
#include "framework/serialization/CacheSystem.h"
#include "game/config/RemoteConfig.h"
#include "game/level/GameState.h"
#include "game/level/LevelManager.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/startup/GameFixture.h"

namespace {

using framework::CacheSystem;
using game::GameState;

// The tests write the save under this key and later look under it to see whether it is gone, so it
// has to match the key that the level code uses.
constexpr const char* LevelKey = "GameSaveData2_CurrentLevel_en";
constexpr int SavedLevel = 40;
// The same amount stands as a literal in the user record written by SetUp; change the two
// together.
constexpr int Coins = 730;

// An unfinished level 40 saved by a real run on an older catalogue: one group found, one mistake
// made, the sixth group dropped in from the reserve. The shipped catalogue's level 40 may hold other
// groups by now; the save keeps its own record, and the group keys it names stay in the dictionaries.
GameState OldSave() {
    // The path is built from this source file's own location, so the save is read from the data
    // folder beside it and not from the game's assets.
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "data" /
                       "game_state_level40_old_catalogue.json");
    std::stringstream text;
    text << file.rdbuf();
    return engine::Json::Read<GameState>(text.str());
}

// The player at level 40 launches the game over the shipped assets and opens the level from the menu.
class OldCatalogueSaveTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        // The base comes first because the lines below already use its store.
        GameFixture::SetUp();
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        store->Device().SetString("user", R"({"coin": 730, "hint": 2, "life": 5})");
        store->Device().SetInt("level_en", SavedLevel);
        // Each tutorial key is set, as for a player who has been through the tutorials.
        for (const char* key : game::tutorial_keys::All) store->Device().SetInt(key, 1);
    }

    game::LevelManager* LaunchAndOpenTheLevel(const GameState& saved) {
        CacheSystem::Save(LevelKey, engine::Json::Write(saved));
        // These are EXPECT checks because the function returns a value, and a gtest ASSERT can
        // only be used where the function returns void.
        EXPECT_TRUE(RunStartup(10));
        EXPECT_EQ(ActiveScene(), "Menu") << "a level-40 player starts in the menu";
        engine->Scenes().LoadScene("Main");
        engine->StepFrames(120);
        return engine->FindObjectOfType<game::LevelManager>(true);
    }

    std::vector<std::string> GroupIds(const game::LevelManager& manager) const {
        std::vector<std::string> ids;
        // Without a current level the list stays empty, so a comparison with the expected groups
        // fails instead of reading through null.
        if (manager.currentLevel) {
            for (const auto& group : manager.currentLevel->titles) ids.push_back(group->GroupID);
        }
        return ids;
    }

    void ExpectProgressKept() {
        EXPECT_EQ(store->Device().GetInt("level_en"), SavedLevel);
        EXPECT_EQ(engine::Json::Parse(store->Device().GetString("user"))["coin"], Coins);
    }
};

TEST_F(OldCatalogueSaveTest, TheSavedLevelComesBackWithItsOwnGroupsWhateverTheCatalogueHoldsNow) {
    const GameState saved = OldSave();
    ASSERT_EQ(saved.levelNo, SavedLevel);
    ASSERT_TRUE(saved.levelData);
    game::LevelManager* manager = LaunchAndOpenTheLevel(saved);
    ASSERT_NE(manager, nullptr);

    EXPECT_TRUE(manager->loadedFromSave);
    EXPECT_TRUE(manager->IsInit());
    EXPECT_EQ(manager->levelNo, SavedLevel);
    EXPECT_EQ(GroupIds(*manager), saved.levelData->WordIDs) << "the level keeps the record it started with";
    EXPECT_EQ(manager->mistakeAmount, saved.mistakeAmount);
    EXPECT_EQ(manager->totalMistake, saved.totalMistake);
    ASSERT_EQ(manager->Words().size(), saved.wordStates.size());
    // A tile is identified by its group and its word index, not by its place in the list, so the
    // order of the saved states does not matter.
    for (const game::WordState& state : saved.wordStates) {
        SCOPED_TRACE(state.groupID + " " + std::to_string(state.index));
        const auto words = manager->Words();
        const auto tile = std::find_if(words.begin(), words.end(), [&](game::Word* word) {
            return word->levelData && word->levelData->GroupID == state.groupID && word->wordIndex == state.index;
        });
        ASSERT_NE(tile, words.end());
        EXPECT_EQ((*tile)->IsLocked, state.isLocked);
        // The cell is compared for unlocked tiles alone, because the tiles of a found group have
        // left the grid.
        if (!state.isLocked) {
            EXPECT_EQ(std::make_pair((*tile)->x, (*tile)->y), std::make_pair(state.x, state.y));
        }
    }
    EXPECT_EQ(manager->_totalGroupCountText->GetText(), "1/6");
    EXPECT_TRUE(Logged("Game state loaded successfully"));
    ExpectProgressKept();
}

TEST_F(OldCatalogueSaveTest, ASaveWhoseGroupsTheDictionariesNoLongerHoldIsDiscardedForAFreshLevel) {
    struct Row {
        const char* name;
        std::function<void(GameState&)> change;
        const char* logged;
    };
    // Each change damages one thing in a fresh copy of the save: a suffix added to the second
    // group's key, that key replaced by an unknown one, or the whole level record removed. The
    // last column is the reason expected in the log.
    const Row rows[] = {
        {"a variant past the group's last", [](GameState& s) { s.levelData->WordIDs[1] += "-9"; },
         "no such variant"},
        {"a key no dictionary has", [](GameState& s) { s.levelData->WordIDs[1] = "retired_group"; },
         "the group 'retired_group' has no words in the dictionaries"},
        {"no level record", [](GameState& s) { s.levelData.reset(); }, "holds no level record"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameState saved = OldSave();
        row.change(saved);
        game::LevelManager* manager = LaunchAndOpenTheLevel(saved);
        ASSERT_NE(manager, nullptr);

        EXPECT_FALSE(manager->loadedFromSave);
        EXPECT_TRUE(manager->IsInit()) << "a fresh level plays";
        EXPECT_FALSE(manager->endOfContentPanel && manager->endOfContentPanel->ActiveSelf());
        const auto catalogue = game::RemoteConfig::Levels();
        ASSERT_TRUE(catalogue);
        // The fresh level takes its groups from the catalogue of today, not from the record in the
        // save.
        EXPECT_EQ(GroupIds(*manager), catalogue->Levels.at(std::to_string(SavedLevel)).WordIDs);
        EXPECT_TRUE(Logged("Failed to load game state: "));
        EXPECT_TRUE(Logged(row.logged));
        // The rejected save is deleted, so the next launch does not meet it again.
        EXPECT_FALSE(CacheSystem::HasData(LevelKey));
        ExpectProgressKept();

        // The engine stops before its folder is removed, and SetUp then builds a new one, so that
        // no log line or stored value of this row reaches the next. This happens after the last
        // row too, which leaves TearDown a running fixture.
        StopEngine();
        std::filesystem::remove_all(folder.Path());
        SetUp();
    }
}

}  // namespace
