#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/App.h"
#include "game/boosters/MagnifierBoosterButton.h"
#include "game/config/RemoteConfig.h"
#include "game/level/BoosterExecutor.h"
#include "game/level/LevelManager.h"
#include "game/level/TopicPanel.h"
#include "game/level/Word.h"
#include "game/player/UserManager.h"
#include "game/scenes/MainScene.h"
#include "game/startup/DeviceStore.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/services/AdsFixture.h"

namespace game::testing {
namespace {

// The level scene's own Magnifier over the ad stand-in: full points pay with an ad, and only the
// ad's reward reveals a group.
class MagnifierLevelTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        store = std::make_shared<engine::KeyValueStore>(data->path / "store.sqlite3");
        DeviceStore::Install(store);
        ThemeManager::UseStore(store);
        // The unlock level and the required points equal the level 20 and the 5 points given to
        // the player below, so both conditions are met exactly at their limit.
        RemoteConfig::SetGameConfig(std::make_shared<RemoteConfig::IntMap>(
            RemoteConfig::IntMap{{"magnifier_unlock_level", 20}, {"magnifier_required_points", 5}}));
        auto groups = std::make_shared<std::map<std::string, std::vector<std::string>>>();
        auto titles = std::make_shared<std::map<std::string, std::string>>();
        auto levels = std::make_shared<LevelsData>();
        LevelJsonData record;
        // One key ties the three tables together: it names the words, the title and the entry in
        // the level's WordIDs. For g = 0 the group holds the single string "Ag0|Bg0|Cg0|Dg0",
        // which is four words parted by bars.
        for (int g = 0; g < 4; ++g) {
            const std::string key = "g" + std::to_string(g);
            (*groups)[key] = {"A" + key + "|B" + key + "|C" + key + "|D" + key};
            (*titles)[key] = "Topic " + std::to_string(g);
            record.WordIDs.push_back(key);
        }
        levels->Levels["20"] = record;
        RemoteConfig::SetGroups(groups);
        RemoteConfig::SetGroupIDs(titles);
        RemoteConfig::SetLevels(levels);
        auto* users = engine::GameObject::Create("UserManager")->AddComponent<UserManager>();
        users->user = std::make_shared<User>();
        // The raw pointer is borrowed from the component's shared pointer, so it may be used only
        // while that component keeps the same user.
        user = users->user.get();
        User::SetLevel(20);
        user->SetMagnifierPoint(5);
    }
    void TearDown() override {
        // The base tears down while this fixture still holds the store; the fixture's own
        // reference goes afterwards.
        AdsFixture::TearDown();
        store.reset();
    }

    void Play() {
        Start();
        manager = BuildLevelScreen();
        // The level number has to be set before the first frame is stepped, so that level 20 is
        // the one that starts. The button is read after those frames.
        manager->testLevel = 20;
        engine->StepFrames(2);
        magnifier = manager->_magnifierButton.Get();
    }
    void TapMagnifier() {
        engine::input::PointerEventData data;
        magnifier->OnPointerClick(data);
    }
    // The cast gives null both when no panel is open and when the open one is of another kind, so
    // a null here means that no topic is showing.
    TopicPanel* Topic() const { return dynamic_cast<TopicPanel*>(manager->ResultPanel()); }

    std::shared_ptr<engine::KeyValueStore> store;
    User* user = nullptr;
    LevelManager* manager = nullptr;
    MagnifierBoosterButton* magnifier = nullptr;
};

TEST_F(MagnifierLevelTest, TheAdsRewardShowsTheFirstWholeGroupsTopicAndSpendsThePoints) {
    Play();
    ASSERT_NE(magnifier, nullptr);
    // The expected group is worked out before the tap, while the board is still untouched.
    const std::vector<Word*> whole = BoosterExecutor::FirstCompleteGroup(*manager);
    ASSERT_EQ(whole.size(), 4u);

    TapMagnifier();
    EXPECT_EQ(Shows(), 1u) << "the ad pays for the reveal";
    EXPECT_EQ(Topic(), nullptr) << "nothing is revealed while it plays";
    EXPECT_EQ(user->MagnifierPoint(), 5);

    StepSeconds(1.2);  // the ad ends and grants
    EXPECT_EQ(user->MagnifierPoint(), 0);
    EXPECT_TRUE(App::IsHeld(LevelManager::MagnifierKey)) << "for the wait and the flight";
    StepSeconds(1.2);
    ASSERT_NE(Topic(), nullptr);
    EXPECT_EQ(Topic()->levelData, whole.front()->levelData);
    EXPECT_FALSE(App::IsHeld(LevelManager::MagnifierKey));

    manager->OnWordSelected(*whole.back());
    EXPECT_NE(Topic(), nullptr) << "a tile tap does not close the topic";
}

TEST_F(MagnifierLevelTest, AnAdClosedEarlyRevealsNothingAndKeepsThePoints) {
    Play();
    TapMagnifier();
    ASSERT_EQ(Shows(), 1u);
    StepSeconds(0.3);
    Mediation().TapClose();
    // Two seconds is longer than the 1.2 seconds in which the other test sees the topic appear
    // after the reward, so a missing topic here means that no reward was given, not that the check
    // came too soon.
    StepSeconds(2);
    EXPECT_EQ(Topic(), nullptr);
    EXPECT_EQ(user->MagnifierPoint(), 5);
    EXPECT_FALSE(App::IsHeld(LevelManager::MagnifierKey));
}

}  // namespace
}  // namespace game::testing
