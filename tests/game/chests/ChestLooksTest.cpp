/*
 * Feeds small JSON tables to the chest look manager and checks which entries it keeps and what it
 * answers for a look it cannot supply. Initialize takes the table, after which GetData gives a
 * type's look names and GetSprite gives a task for one picture. The manager is used through static
 * calls, so each test begins with its own Initialize. Data problems show up as one of three
 * things: a warning, a null entry or a failed task.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/json/Json.h"
#include "engine/tasks/Task.h"
#include "game/chests/ChestVisualDataManager.h"
#include "game/services/resources/ChestVisualDatas.h"
#include "game/services/resources/ResourcesManager.h"
#include "tests/game/GameFixture.h"

namespace chest_looks_test {
namespace {

using game::ChestVisualDataManager;

// Text that is not valid JSON throws in parse and ends the test there, before the manager sees it.
game::ChestVisualDatas Table(const char* text) {
    return game::ChestVisualDatas::FromJson(nlohmann::json::parse(text));
}

class ChestLooksTest : public game_testing::GameFixture {};

TEST_F(ChestLooksTest, ATypeListedTwiceKeepsItsFirstEntryWithOneWarning) {
    // Three entries name two types, so the count is 2. Inside the first "daily" entry id "1" comes
    // twice and "chest_wood" stays; the whole second "daily" entry, with its id "3", is dropped.
    const auto table = Table(R"({"type": "ChestVisualDatas", "datas": [
        {"type": "daily", "datas": [{"id": "1", "sprite": "chest_wood"}, {"id": "1", "sprite": "chest_gold"}]},
        {"type": "event", "datas": [{"id": "2", "sprite": "chest_silver"}]},
        {"type": "daily", "datas": [{"id": "3", "sprite": "chest_gold"}]}]})");
    ChestVisualDataManager::Initialize(&table);
    EXPECT_EQ(ChestVisualDataManager::Count(), 2u);
    const auto* daily = ChestVisualDataManager::GetData("daily");
    ASSERT_NE(daily, nullptr);
    // A size of 1 rules out merging as well: with id "3" taken from the later entry it would be 2.
    EXPECT_EQ(daily->spriteNames.size(), 1u) << "a repeated id keeps the first";
    EXPECT_EQ(daily->spriteNames.at("1"), "chest_wood");
    EXPECT_EQ(ChestVisualDataManager::GetData("weekly"), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "chest type 'daily' is listed twice"));
}

TEST_F(ChestLooksTest, WithoutTheAtlasALookIsTheEmptySpriteNotKeptAndUnknownLooksFail) {
    const auto table = Table(R"({"type": "ChestVisualDatas", "datas": [
        {"type": "daily", "datas": [{"id": "3", "sprite": "chest_gold"}]}]})");
    ChestVisualDataManager::Initialize(&table);
    engine::Task<std::shared_ptr<engine::render::Sprite>> sprite =
        ChestVisualDataManager::GetSprite("daily", {}, "3");
    // No frame has run since the call, so the fallback has to be ready at once.
    ASSERT_TRUE(sprite.IsDone());
    ASSERT_NE(sprite.Result(), nullptr);
    EXPECT_EQ(sprite.Result()->Name(), game::ResourcesManager::EmptySprite()->Name());
    // The fallback must stay out of this map, or a picture that could be loaded later would go on
    // being answered with the empty one.
    EXPECT_TRUE(ChestVisualDataManager::GetData("daily")->sprites.empty()) << "tried again next time";

    // Two ways to be unknown: "daily" exists but has no look "9", and "weekly" is no type at all
    // although "3" is a look of "daily".
    for (const auto& [type, look] : {std::pair{"daily", "9"}, std::pair{"weekly", "3"}}) {
        SCOPED_TRACE(std::string(type) + " " + look);
        engine::Task<std::shared_ptr<engine::render::Sprite>> missing =
            ChestVisualDataManager::GetSprite(type, {}, look);
        ASSERT_TRUE(missing.IsDone());
        // The call itself returns normally. The failure is held in the task and is thrown when its
        // result is read.
        EXPECT_THROW(missing.Result(), std::invalid_argument);
    }
}

TEST_F(ChestLooksTest, NoLoadedTableLeavesNoTypesWithALine) {
    ChestVisualDataManager::Initialize();
    EXPECT_EQ(ChestVisualDataManager::Count(), 0u);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no chest looks were loaded"));
}

}  // namespace
}  // namespace chest_looks_test
