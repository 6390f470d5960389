/*
 * Follows a past day from its locked state through a rewarded ad to its puzzle, and checks that an
 * ad cut short changes nothing. The tests read three places side by side: the stored day record,
 * the recorder's list of ad calls and the active scene. The ads are made ready before the page is
 * opened, and the waits are chosen against the ad's one second of running time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/PointerEventData.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/ads/AdShow.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "game/app/SceneParameters.h"
#include "game/daily/CalendarDay.h"
#include "game/daily/DailyManager.h"
#include "game/level/LevelManager.h"
#include "game/player/User.h"
#include "tests/game/daily/DailyMenuFixture.h"

using engine::DateTime;
using game::DailyChallengeState;
using game::DailyManager;

namespace {

// A past day unlocked by a rewarded ad on the ad stand-in.
class DailyUnlockTest : public game_test::DailyMenuFixture {
public:
    // Has to lie before Today and have no win recorded, or the page would not ask for an ad.
    static constexpr int PastDay = 3;

    // Loads the menu anew on each call, so use the page it returns and not a pointer kept from an
    // earlier visit.
    DailyManager* OpenPage() {
        LoadMenu();
        Seconds(1);
        Menu()->SetTabIndex(0);
        Frames(1);
        return Page();
    }
    static void Press(game::UIButton& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }
    // Looks at the record and not at the page; a day that was never unlocked or won reads as None.
    static DailyChallengeState Stored(int day) {
        return framework::CacheSystem::Read<game::DailyChallengesPrefs>()->GetData(DateTime(Year, Month, day)).State;
    }
    // Counts from the start of the engine, so a count that is still 1 after the second visit
    // proves that no further ad was shown.
    std::size_t AdsShown() { return engine->GetSystem<engine::sdk::SdkRecorder>().Calls("ads", "Show").size(); }
    std::string SceneName() const { return engine->ActiveScene().Name(); }
};

}  // namespace

TEST_F(DailyUnlockTest, AWatchedAdUnlocksThePastDayAndStartsItsPuzzleAndTheNextVisitNeedsNoAd) {
    ReadyAds();
    MakeUser();
    game::User::SetLevel(15);
    DailyManager* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->Day(PastDay)->SelectDay();
    ASSERT_TRUE(page->priceImage->ActiveSelf()) << "the unlock marker";
    Press(*page->playButton);
    // Half a second falls inside the ad's one second: it has started but not yet paid its reward.
    Seconds(0.5);
    EXPECT_EQ(AdsShown(), 1u);
    EXPECT_EQ(Stored(PastDay), DailyChallengeState::None) << "nothing unlocked while the ad runs";
    EXPECT_EQ(SceneName(), "Menu");

    // Long enough for the ad to end, the day to be stored and the level scene to load.
    Seconds(3);
    EXPECT_EQ(Stored(PastDay), DailyChallengeState::Waiting);
    EXPECT_EQ(SceneName(), DailyManager::LevelScene);
    ASSERT_TRUE(game::SceneParameters::selectedDate.has_value());
    EXPECT_EQ(*game::SceneParameters::selectedDate, DateTime(Year, Month, PastDay));
    EXPECT_EQ(game::SceneParameters::menu, 0) << "the level comes back to the daily page";
    auto* level = engine->FindObjectOfType<game::LevelManager>(true);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isDailyGame) << "the level plays the day's puzzle";

    // Back in the menu without winning: the day stays unlocked.
    game::SceneParameters::selectedDate.reset();
    // With the date cleared, the value checked at the end can only come from the second press of
    // the play button.
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->Day(PastDay)->SelectDay();
    EXPECT_FALSE(page->priceImage->ActiveSelf()) << "no marker on the next visit";
    Press(*page->playButton);
    Seconds(2);
    EXPECT_EQ(AdsShown(), 1u) << "no second ad";
    EXPECT_EQ(SceneName(), DailyManager::LevelScene);
    EXPECT_EQ(*game::SceneParameters::selectedDate, DateTime(Year, Month, PastDay));
}

TEST_F(DailyUnlockTest, AnAdClosedBeforeItsRewardUnlocksNothing) {
    ReadyAds();
    // At 0.3 s this is shorter than the one second the ad is set to run, so the ad closes before
    // the reward is earned.
    engine->GetSystem<engine::sdk::AdMediation>().SetPresenter(std::make_unique<engine::sdk::HeadlessAdPresenter>(0.3));
    MakeUser();
    game::User::SetLevel(15);
    DailyManager* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->Day(PastDay)->SelectDay();
    Press(*page->playButton);
    // Waits well past the ad's full length, so an unlock that came late would be caught too.
    Seconds(3);
    EXPECT_EQ(AdsShown(), 1u);
    EXPECT_EQ(Stored(PastDay), DailyChallengeState::None);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_FALSE(game::SceneParameters::selectedDate.has_value());
    EXPECT_TRUE(page->priceImage->ActiveSelf()) << "the day still wants its ad";
}
