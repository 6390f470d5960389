#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/util/WallClock.h"
#include "game/config/RemoteConfig.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/startup/GameFixture.h"

namespace {

using game::UserManager;

class UserManagerTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::WallClock::Set(engine::DateTime(2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc));
        game::RemoteConfig::SetInitialData(
            std::make_shared<game::Config::IntMap>(game::Config::InitialData1()));
        manager = engine::GameObject::Create("UserManager")->AddComponent<UserManager>();
    }
    UserManager* manager = nullptr;
};

TEST_F(UserManagerTest, ANewRecordStartsWithTheInitialValuesAndIsSaved) {
    store->Device().SetInt("coin", 250);  // an older installation's balance
    manager->Init("");
    ASSERT_TRUE(manager->user);
    EXPECT_EQ(manager->user->Life(), 3);
    EXPECT_FALSE(manager->user->haptic);  // Android
    const auto saved = engine::Json::Parse(store->Device().GetString("user"));
    EXPECT_EQ(saved["coin"], 250);
    EXPECT_EQ(saved["hint"], 3);
    EXPECT_EQ(saved["life"], 3);
    EXPECT_TRUE(saved["start_game_life_spent_at"].is_null());
    EXPECT_TRUE(saved.contains("ElapsedDays"));
    EXPECT_EQ(manager->user->appOpenCount, 1);  // raised after the save
    EXPECT_EQ(saved["app_open_count"], 0);
}

TEST_F(UserManagerTest, ASavedRecordLoadsAndAnUnreadableOneIsLeftAlone) {
    manager->Init(R"({"life": 0, "coin": 40, "first_login": "2026-03-01T00:00:00Z"})");
    EXPECT_EQ(manager->user->Life(), 0);
    EXPECT_EQ(engine::Json::Parse(store->Device().GetString("user"))["coin"], 40);

    store->Device().SetString("user", "{\"life\": ");
    manager->user.reset();
    EXPECT_THROW(manager->Init("{\"life\": "), std::runtime_error);
    EXPECT_FALSE(manager->user);
    EXPECT_EQ(store->Device().GetString("user"), "{\"life\": ");
}

TEST_F(UserManagerTest, ASecondManagerDestroysItself) {
    const engine::Ref<UserManager> second = engine::GameObject::Create("Second")->AddComponent<UserManager>();
    engine->StepFrames(1);
    EXPECT_EQ(UserManager::Instance(), manager);
    EXPECT_FALSE(second);
}

TEST_F(UserManagerTest, TheLevelIsReadForTheCurrentLanguage) {
    EXPECT_EQ(game::User::GetLevel(), 1);
    store->Device().SetInt("level_en", 12);
    store->Device().SetInt("level_tr", 3);
    EXPECT_EQ(game::User::GetLevel(), 12);
    EXPECT_EQ(manager->langCode, "en");
}

}  // namespace
