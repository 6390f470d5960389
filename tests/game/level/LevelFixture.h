#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/device/DeviceTestSupport.h"
#include "engine/files/Paths.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Randomness.h"
#include "game/app/SceneParameters.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/MagnifierBoosterButton.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/config/RemoteConfig.h"
#include "game/level/LevelManager.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/player/UserManager.h"
#include "game/scenes/MainScene.h"
#include "game/startup/DeviceStore.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/GameFixture.h"

namespace game_testing {

// A level scene over a small catalogue: groups "g0" ... "g11" of four words each ("G3W2" is the
// third word of g3, titled "Group 3"), a group of birds and a few levels by shape.
class LevelFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Randomness::Seed(20250101);
        data = std::make_unique<engine::testing::TempDir>("level");
        engine::Paths::SetPersistentDataPath(data->path);
        sdk.dataDir = data->path;
        engine::sdk::Sdk::Configure(*engine, sdk);
        store = std::make_shared<engine::KeyValueStore>(data->path / "store.sqlite3");
        game::DeviceStore::Install(store);
        game::ThemeManager::UseStore(store);
        // The one-time tutorial stages are seen; their own tests clear the keys.
        for (const char* key : game::tutorial_keys::All) store->Device().SetInt(key, 1);

        auto groups = std::make_shared<std::map<std::string, std::vector<std::string>>>();
        auto titles = std::make_shared<std::map<std::string, std::string>>();
        for (int g = 0; g < 12; ++g) {
            const std::string key = "g" + std::to_string(g);
            std::string words;
            for (int w = 1; w <= 4; ++w)
                words += (w > 1 ? "|" : "") + ("G" + std::to_string(g) + "W" + std::to_string(w));
            (*groups)[key] = {words};
            (*titles)[key] = "Group " + std::to_string(g);
        }
        (*groups)["birds"] = {"Owl|Kite|Hen|Tit"};
        (*titles)["birds"] = "Birds";
        (*groups)["marks"] = {"<b>x</b>|Two|Three|Four"};
        (*titles)["marks"] = "<i>Marked</i>";
        game::RemoteConfig::SetGroups(groups);
        game::RemoteConfig::SetGroupIDs(titles);

        catalogue = std::make_shared<game::LevelsData>();
        AddLevel(1, {"birds", "g1", "g2", "g3"});
        AddLevel(2, {"g0", "g1", "g2", "g3", "g4"});
        AddLevel(3, {"g0", "g1", "g2", "g3", "g4", "g5", "g6"});
        AddLevel(4, {"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8"});
        AddLevel(12, {"g0", "g1", "g2", "g3"});
        AddLevel(13, {"g0", "g1", "g2", "g3"});
        AddLevel(20, {"g0", "g1-9", "g2", "g3"});
        AddLevel(21, {"marks", "g1", "g2", "g3"});
        AddLevel(296, {"g4", "g5", "g6", "g7"});
        // Three rows: g0 whole and two words of each of g1 ... g4, the rest in reserve.
        AddLevel(30, {"g0", "g1", "g2", "g3", "g4"}, 3, 1);
        // Three rows, nothing in reserve.
        AddLevel(31, {"g0", "g1", "g2"}, 3, 3);
        game::RemoteConfig::SetLevels(catalogue);

        auto* users = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        users->user = std::make_shared<game::User>();
        user = users->user.get();
    }
    void TearDown() override {
        game::SceneParameters::Reset();
        GameFixture::TearDown();
        engine::Paths::Reset();
        store.reset();
        data.reset();
    }

    // A fresh engine and catalogue, for tests that walk rows which must not share a scene.
    void Again() {
        TearDown();
        logs.clear();
        SetUp();
    }

    void AddLevel(int number, std::vector<std::string> groups, std::optional<int> rows = {},
                  std::optional<int> whole = {}) {
        game::LevelJsonData record;
        record.WordIDs = std::move(groups);
        record.MaxRow = rows;
        record.GroupCount = whole;
        catalogue->Levels[std::to_string(number)] = record;
    }

    // The scene, started on the given level.
    game::LevelManager* Play(int level) {
        manager = game::BuildLevelScreen();
        manager->testLevel = level;
        Frame();
        return manager;
    }

    std::vector<game::Word*> Tiles() const { return manager->Words(); }
    // The tiles showing a Link outline, and the selected ones, in tile order.
    std::set<game::Word*> Outlined() const {
        std::set<game::Word*> outlined;
        for (game::Word* tile : Tiles()) {
            if (tile->HasConnection()) outlined.insert(tile);
        }
        return outlined;
    }
    std::vector<game::Word*> Selected() const {
        std::vector<game::Word*> selected;
        for (game::Word* tile : Tiles()) {
            if (tile->IsSelected()) selected.push_back(tile);
        }
        return selected;
    }
    std::vector<game::Word*> OnBoard() const {
        std::vector<game::Word*> tiles;
        for (game::Word* tile : Tiles()) {
            if (tile->IsOnScreen && !tile->IsLocked) tiles.push_back(tile);
        }
        return tiles;
    }
    // The tiles of a group that are on the board, in tile order.
    std::vector<game::Word*> OfGroup(int group) const {
        std::vector<game::Word*> tiles;
        for (game::Word* tile : OnBoard()) {
            if (tile->groupIndex == group) tiles.push_back(tile);
        }
        return tiles;
    }
    game::Word* At(int column, int row) const {
        for (game::Word* tile : OnBoard()) {
            if (tile->x == column && tile->y == row) return tile;
        }
        return nullptr;
    }
    void Tap(game::Word* tile) { manager->OnWordSelected(*tile); }

    // Names of the analytics events the backend received, in order.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent"))
            names.push_back(call["request"]["name"]);
        return names;
    }
    nlohmann::json LastEvent(const std::string& name) {
        nlohmann::json found;
        for (const auto& call :
             engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent")) {
            if (call["request"]["name"] == name) found = call["request"]["parameters"];
        }
        return found;
    }

    // The scene's booster row and bubble, for a scene built but not yet started.
    struct Boosters {
        game::BoosterButton* hint = nullptr;
        game::BoosterButton* link = nullptr;
        game::BoosterButton* pass = nullptr;
        game::MagnifierBoosterButton* magnifier = nullptr;
        game::ItemsBubbleComponent* bubble = nullptr;
    };
    Boosters AddBoosters() {
        return {manager->_hintButton.Get(), manager->_connectionButton.Get(), manager->_passButton.Get(),
                manager->_magnifierButton.Get(), manager->_bubble.Get()};
    }
    // The scene with its booster row, started on the given level.
    Boosters PlayWithBoosters(int level) {
        manager = game::BuildLevelScreen();
        manager->testLevel = level;
        Boosters boosters = AddBoosters();
        Frame();
        return boosters;
    }

    std::unique_ptr<engine::testing::TempDir> data;
    engine::sdk::SdkSettings sdk;
    std::shared_ptr<engine::KeyValueStore> store;
    std::shared_ptr<game::LevelsData> catalogue;
    game::User* user = nullptr;
    game::LevelManager* manager = nullptr;
};

}  // namespace game_testing
