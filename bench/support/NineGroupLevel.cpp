/*
 * Builds an engine running the level screen on nine generated groups, so that measurements begin
 * from the same settled board. Construction has a strict order: the data path and the static state
 * are set before the engine exists, and the groups, the level and the tutorial marks before the
 * screen is built.
 */
#include "NineGroupLevel.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "framework/core/StaticState.h"
#include "game/config/RemoteConfig.h"
#include "game/level/LevelsData.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/scenes/MainScene.h"
#include "game/startup/DeviceStore.h"

namespace bench {

NineGroupLevel::NineGroupLevel() {
    engine::Log::SetQuiet(true);
    engine::Paths::SetPersistentDataPath(_data.Path());
    framework::StaticState::ResetAll();
    engine = std::make_unique<engine::Engine>();
    auto groups = std::make_shared<std::map<std::string, std::vector<std::string>>>();
    auto titles = std::make_shared<std::map<std::string, std::string>>();
    auto levels = std::make_shared<game::LevelsData>();
    game::LevelJsonData record;
    for (int g = 0; g < 9; ++g) {
        // The same key links the words, the title and the level record. Four words in each of nine
        // groups make the 36 tiles.
        const std::string key = "g" + std::to_string(g);
        (*groups)[key] = {"Alpha" + std::to_string(g) + "|Bravo|Charlie|Delta"};
        (*titles)[key] = "Group " + std::to_string(g);
        record.WordIDs.push_back(key);
    }
    levels->Levels["1"] = record;
    game::RemoteConfig::SetGroups(groups);
    game::RemoteConfig::SetGroupIDs(titles);
    game::RemoteConfig::SetLevels(levels);
    // Measured without the one-time tutorial over the board.
    for (const char* key : game::tutorial_keys::All) game::DeviceStore::Keys().SetInt(key, 1);
    manager = game::BuildLevelScreen();
    manager->testLevel = 1;
    engine->StepFrames(120);
}

NineGroupLevel::~NineGroupLevel() {
    // The engine goes before the static state it ran with. The scratch folder is a member, so it
    // is removed after this body.
    engine.reset();
    framework::StaticState::ResetAll();
}

}  // namespace bench
