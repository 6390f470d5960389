/*
 * Plays a small four-group level on top of the ad fixture and checks what follows a wrong submit:
 * an interstitial that holds input for a while, or a rewarded ad that buys one more mistake. SetUp
 * puts config, groups and level in place; a test then picks its ad outcome or mistake count and
 * runs Start, Play and WrongSubmit in that order. Locks and counters are read after stepping the
 * engine by a set number of seconds.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "game/app/App.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/level/LevelManager.h"
#include "game/level/SubmitButton.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/scenes/MainScene.h"
#include "game/startup/DeviceStore.h"
#include "tests/game/services/AdsFixture.h"

namespace game::testing {
namespace {

// A level over the ad stand-in with in-level interstitials due after every wrong submit.
class LevelAdsTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        for (const auto& [key, value] : std::map<std::string, int>{{"show_interstitial_during_game_v2", 1},
                                                                   {"ingame_max_interstitial_count", 5},
                                                                   {"show_interstitial_level_in_game", 1},
                                                                   {"interstitial_freq_ingame", 0},
                                                                   {"show_interstitial_level", 0}})
            config[key] = value;
        Context().UseGameConfig(config);
        auto groups = std::make_shared<std::map<std::string, std::vector<std::string>>>();
        auto titles = std::make_shared<std::map<std::string, std::string>>();
        auto levels = std::make_shared<LevelsData>();
        LevelJsonData record;
        for (int g = 0; g < 4; ++g) {
            // One variant per group, its four words split by bars: g0 holds Ag0, Bg0, Cg0 and Dg0.
            const std::string key = "g" + std::to_string(g);
            (*groups)[key] = {"A" + key + "|B" + key + "|C" + key + "|D" + key};
            record.WordIDs.push_back(key);
        }
        levels->Levels["1"] = record;
        RemoteConfig::SetGroups(groups);
        RemoteConfig::SetGroupIDs(titles);
        RemoteConfig::SetLevels(levels);
        // The walkthrough would hold level 1's board.
        for (const char* key : tutorial_keys::All) DeviceStore::Keys().SetInt(key, 1);
    }

    void Play() {
        manager = BuildLevelScreen();
        // The level number goes in after the screen is built and before the first frames, which
        // start the level.
        manager->testLevel = 1;
        engine->StepFrames(2);
    }
    // Two of group 0 and two of group 1: a plain mistake.
    void WrongSubmit() {
        int zero = 0, one = 0;
        for (Word* tile : manager->Words()) {
            // The increment runs only while the count is below two and its result is never zero,
            // so it counts the tile without blocking the tap. Four tiles end up selected, two from
            // each group.
            if (tile->groupIndex == 0 && zero < 2 && ++zero) manager->OnWordSelected(*tile);
            if (tile->groupIndex == 1 && one < 2 && ++one) manager->OnWordSelected(*tile);
        }
        manager->SubmitButtonClick();
    }

    LevelManager* manager = nullptr;
};

TEST_F(LevelAdsTest, EveryInterstitialOutcomeGivesInputBack) {
    struct Row {
        const char* name;
        void (AdsFixture::*arrange)();
        std::size_t displays;
        bool heldAfterASecond;  // the ad break and the ad keep the board locked
    };
    const Row rows[] = {
        {"shown and closed", &AdsFixture::NothingSpecial, 1, true},
        {"not ready", &AdsFixture::NoFill, 0, true},
        {"failed to display", &AdsFixture::DisplayFails, 0, true},
        {"no-ads owner", &AdsFixture::NoAds, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (this->*row.arrange)();
        Start();
        Play();
        WrongSubmit();
        // The lock is taken at once in every row, even for an owner of no-ads; the rows differ in
        // whether it still holds a second later.
        EXPECT_TRUE(App::IsHeld(LevelManager::LevelInterKey));
        StepSeconds(1);
        EXPECT_EQ(App::IsHeld(LevelManager::LevelInterKey), row.heldAfterASecond);
        StepSeconds(3);
        EXPECT_FALSE(App::IsHeld(LevelManager::LevelInterKey));
        EXPECT_FALSE(App::IsHeld(LevelManager::MistakeKey));
        EXPECT_EQ(Displays(), row.displays);
        EXPECT_TRUE(engine->GetSystem<engine::input::EventSystem>().IsEnabled())
            << "taps reach the board again";
        // Each row needs a fresh engine, since the arranged outcome and the display count would
        // carry over. Ending on SetUp leaves a live fixture for the framework's own TearDown after
        // the loop.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelAdsTest, MoreMistakesBoughtWithAWatchedAd) {
    // With a single mistake allowed, one wrong submit brings the amount to 0, the state in which
    // more can be bought.
    RemoteConfig::SetMistakes(
        std::make_shared<Config::IntMap>(Config::IntMap{{"default", 1}, {"keep_playing_rewarded", 1}}));
    Start();
    Play();
    WrongSubmit();
    ASSERT_EQ(manager->mistakeAmount, 0);
    auto ad = std::make_shared<RewardedVideosConsumer>();
    ad->Reason = "keep_playing";
    ASSERT_TRUE(ad->IsActive());
    ad->Execute([this](bool paid) {
        if (paid) manager->KeepPlayingPopup_Executed(true);
    });
    EXPECT_EQ(manager->keepPlayedCount, 0) << "nothing before the ad grants";
    // The grant arrives while the engine is stepped, not inside Execute, so the counters are read
    // again only after this.
    StepSeconds(1.5);
    EXPECT_EQ(manager->mistakeAmount, 1);
    EXPECT_EQ(manager->keepPlayingRewardedUsed, 1);
    EXPECT_EQ(manager->keepPlayedCount, 1);
    EXPECT_TRUE(manager->_submitButton->Interactable());
}

}  // namespace
}  // namespace game::testing
