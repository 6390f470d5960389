/*
 * Builds the shipped levels one after another on a single manager and checks that each gets four
 * tiles per group and a full board.
 */
#include <gtest/gtest.h>

#include "engine/files/Paths.h"
#include "game/config/Config.h"
#include "tests/game/level/LevelFixture.h"

namespace {

class ShippedLevelsTest : public game_testing::LevelFixture {};

TEST_F(ShippedLevelsTest, EveryShippedLevelBuildsItsBoard) {
    engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
    // The reset clears static state, so the store and the catalogue have to be set again after it
    // and before Play.
    framework::StaticState::ResetAll();
    game::DeviceStore::Install(store);
    game::RemoteConfig::SetLevels(std::make_shared<game::LevelsData>(game::Config::Levels1()));
    game::RemoteConfig::SetGroups(
        std::make_shared<std::map<std::string, std::vector<std::string>>>(game::Config::Groups1()));
    game::RemoteConfig::SetGroupIDs(
        std::make_shared<std::map<std::string, std::string>>(game::Config::GroupIDs1()));
    ASSERT_EQ(game::RemoteConfig::Levels()->Levels.size(), 2500u);

    Play(1);
    int failures = 0;
    // The loop gives up after five failures to keep the report short.
    for (int level = 1; level <= 2500 && failures < 5; ++level) {
        // The previous level's tiles are destroyed and a frame is run, so that they are not
        // counted with the next level's.
        for (game::Word* tile : Tiles()) engine::Destroy(&tile->GetGameObject());
        Frame();
        manager->levelNo = level;
        const bool started = manager->StartGame();
        const std::size_t groups = manager->currentLevel ? manager->currentLevel->titles.size() : 0;
        // With six groups and three rows, for instance, 24 tiles must exist and 12 of them lie on
        // the board.
        if (!started || groups == 0 || Tiles().size() != groups * 4 ||
            OnBoard().size() != static_cast<std::size_t>(manager->rowCount) * 4) {
            ++failures;
            ADD_FAILURE() << "level " << level << " did not build its board";
        }
    }
    EXPECT_FALSE(Logged(engine::LogType::Error, "cannot be built"));
}

}  // namespace
