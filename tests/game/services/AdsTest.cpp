/*
 * Checks when the ad manager runs, drops or replaces the continuation a caller hands it with an ad
 * request. Each test arranges the player and settings, starts the manager through the fixture or
 * by hand, makes requests and steps engine time to chosen points of the simulated ad. Results are
 * read from counters raised by the continuations, from the recorded ad calls and from the list of
 * music pauses and plays. The game clock stands still while engine time is stepped, so waiting
 * rules change only when a test moves it.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/scene/GameObject.h"
#include "game/services/ads/InGameInterTimeController.h"
#include "game/services/ads/MenuInterTimeController.h"

namespace game::testing {
namespace {

// The moment a continuation is due: inside the request call itself, within a few frames without an
// ad having been displayed, or after the displayed ad has closed.
enum class When { AtOnce, WithoutAnAd, OnHidden };

// One case of the table. The arrangement is a member function pointer, called on the running
// fixture before the manager starts.
struct Row {
    const char* name;
    void (AdsFixture::*arrange)();
    InterstitialSource source;
    When when;
};

// Names the row in test listings.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class InterstitialContinuationTest : public AdsFixture, public ::testing::WithParamInterface<Row> {};

// The counter is read at three moments, so a continuation that runs too early, too late or twice
// fails at one of them. The last step of 1.5 s outlasts the simulated ad of 1 s.
TEST_P(InterstitialContinuationTest, RunsExactlyOnceAtTheRightMoment) {
    const Row& row = GetParam();
    (this->*row.arrange)();
    Start();
    int ran = 0;
    // The false asks for the interstitial without an ad break in front, so an allowed ad goes up
    // directly.
    ads->ShowInterstitialAd(Count(ran), false, row.source);
    EXPECT_EQ(ran, row.when == When::AtOnce ? 1 : 0) << "inside the request";
    engine->StepFrames(3);
    EXPECT_EQ(ran, row.when == When::OnHidden ? 0 : 1) << "a few frames later";
    StepSeconds(1.5);
    EXPECT_EQ(ran, 1) << "once the ad is over";
    EXPECT_EQ(Displays(), row.when == When::OnHidden ? 1u : 0u);
    if (row.when == When::OnHidden) {
        EXPECT_EQ(music, (std::vector<std::string>{"pause", "play"}));
    }
}

// The last two rows mark the level boundary: at level 5 the request is refused and the flow goes
// on at once, while at level 6 the ad is displayed. The Menu row asks for a source for which the
// test has added no time controller.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialContinuationTest,
    ::testing::Values(
        Row{"NoAds", &AdsFixture::NoAds, InterstitialSource::Default, When::AtOnce},
        Row{"NotReady", &AdsFixture::NoFill, InterstitialSource::Default, When::AtOnce},
        Row{"DisplayFailed", &AdsFixture::DisplayFails, InterstitialSource::Default, When::WithoutAnAd},
        Row{"NoRule", &AdsFixture::NothingSpecial, InterstitialSource::Menu, When::AtOnce},
        Row{"PacingThrows", &AdsFixture::PacingThrows, InterstitialSource::Default, When::AtOnce},
        Row{"LevelFiveAtThresholdFive", &AdsFixture::LevelAtThreshold, InterstitialSource::Default,
            When::AtOnce},
        Row{"LevelSixShown", &AdsFixture::NothingSpecial, InterstitialSource::Default, When::OnHidden}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

class AdsTest : public AdsFixture {};

TEST_F(AdsTest, ALaterRequestRunsTheDisplacedContinuationAndTakesTheAdOver) {
    Start();
    int first = 0, second = 0;
    ads->ShowInterstitialAd(Count(first), true, InterstitialSource::Default);
    StepSeconds(0.5);
    ASSERT_NE(ads->CurrentAdBreak(), nullptr);
    EXPECT_EQ(first, 0);
    ads->ShowInterstitialAd(Count(second), false, InterstitialSource::Default);
    EXPECT_EQ(first, 1) << "the player's flow behind the first request goes on at once";
    StepSeconds(0.7);
    EXPECT_EQ(ads->CurrentAdBreak(), nullptr);
    EXPECT_EQ(second, 0) << "the second request's ad is on screen";
    StepSeconds(1.5);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Shows(), 1u) << "the first request ends after its break without an ad of its own";
}

TEST_F(AdsTest, TheAdBreakHidesTheBannerForASecond) {
    Start();
    ads->ShowBanner();
    ASSERT_TRUE(Mediation().IsBannerShown("banner000000001"));
    int ran = 0;
    ads->ShowInterstitialAd(Count(ran), true, InterstitialSource::Default);
    ASSERT_NE(ads->CurrentAdBreak(), nullptr);
    EXPECT_TRUE(ads->CurrentAdBreak()->IsShown());
    EXPECT_FALSE(Mediation().IsBannerShown("banner000000001"));
    // The two steps bracket the end of the break: at 0.95 s the banner is still hidden and no ad
    // was shown, at 1.05 s both have changed.
    StepSeconds(0.95);
    EXPECT_FALSE(Mediation().IsBannerShown("banner000000001"));
    EXPECT_EQ(Shows(), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(ads->CurrentAdBreak(), nullptr);
    EXPECT_TRUE(Mediation().IsBannerShown("banner000000001")) << "back before the interstitial";
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(AdsTest, ANoAdsOwnerNeverGetsTheBanner) {
    Start();
    // The flag is set only after the manager has started, so the refusal has to come from the
    // player's state at the time of the call.
    player.noAds = true;
    ads->ShowBanner();
    EXPECT_FALSE(Mediation().IsBannerShown("banner000000001"));
}

// Both callbacks append to the same list, so it records their order as well as that each ran once.
TEST_F(AdsTest, ARewardRaisesTheEventThenRunsTheContinuation) {
    Start();
    std::vector<std::string> order;
    ads->RewardedAdCompleted.Subscribe([&order] { order.push_back("event"); });
    ASSERT_TRUE(ads->IsRewardedReady());
    ads->ShowRewardedAd(AdCallback([&order] { order.push_back("continuation"); }));
    StepSeconds(1.5);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "continuation"}));
    EXPECT_EQ(music, (std::vector<std::string>{"pause", "play"}));
}

TEST_F(AdsTest, ARewardedAdClosedEarlyDropsItsContinuationAndBringsTheMusicBack) {
    Start();
    // This presenter ends the ad after 0.3 s instead of the usual second, too early for the reward
    // to be earned.
    Mediation().SetPresenter(std::make_unique<engine::sdk::HeadlessAdPresenter>(0.3));
    int granted = 0, events = 0;
    ads->RewardedAdCompleted.Subscribe([&events] { ++events; });
    ads->ShowRewardedAd(Count(granted));
    StepSeconds(1.5);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(music, (std::vector<std::string>{"pause", "play"}));

    Mediation().SetPresenter(std::make_unique<engine::sdk::HeadlessAdPresenter>());
    ads->ShowRewardedAd(Count(granted));
    StepSeconds(1.5);
    // The counter is shared by both requests, so 1 rather than 2 also proves that the first
    // continuation was not kept and run late.
    EXPECT_EQ(granted, 1) << "the next rewarded request works as usual";
}

TEST_F(AdsTest, ARewardedContinuationDisplacedByAnInterstitialIsDropped) {
    Start();
    int rewarded = 0, interstitial = 0;
    ads->ShowRewardedAd(Count(rewarded));
    // At 0.2 s the rewarded ad is still on screen. Setting the no-ads flag then lets the
    // interstitial request finish without an ad, yet it still displaces the waiting rewarded
    // continuation, even though the rewarded ad plays to its end.
    StepSeconds(0.2);
    player.noAds = true;
    ads->ShowInterstitialAd(Count(interstitial), false, InterstitialSource::Default);
    StepSeconds(1.5);
    EXPECT_EQ(interstitial, 1);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(AdsTest, AContinuationWhoseOwnerDiedIsNeverCalled) {
    Start();
    auto* screen = engine::GameObject::Create("LevelEnd");
    int ran = 0;
    // Passing the screen object ties the callback to its lifetime. The object is destroyed while
    // the ad is up, so the callback is dropped when the ad closes.
    ads->ShowInterstitialAd(AdCallback([&ran] { ++ran; }, *screen), false, InterstitialSource::Default);
    StepSeconds(0.2);
    engine::Destroy(screen);
    StepSeconds(1.5);
    EXPECT_EQ(Displays(), 1u);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(music.back(), "play") << "the music still comes back";
}

TEST_F(AdsTest, ARewardedAdStampsEveryRegisteredRule) {
    Start();
    auto inGame = std::make_shared<InGameInterTimeController>();
    auto menu = std::make_shared<MenuInterTimeController>();
    ads->TimeControllersManager.AddInterTimeController(InterstitialSource::InGame, inGame);
    ads->TimeControllersManager.AddInterTimeController(InterstitialSource::Menu, menu);
    ads->ShowRewardedAd({});
    StepSeconds(0.2);
    const auto rule = ads->TimeControllersManager.TryGetController(InterstitialSource::Default);
    // Exact equality works because the game clock does not advance by itself, so the stamp made
    // during the request still equals it.
    EXPECT_EQ(rule->LastShowed(), clock);
    EXPECT_EQ(inGame->LastShowed(), clock);
    EXPECT_EQ(menu->LastShowed(), clock);
    EXPECT_TRUE(menu->IsActivated());
}

// Repeats the fixture's start but leaves out moving the clock 61 seconds on, so the first waiting
// time has not passed when the request is made.
TEST_F(AdsTest, TheFirstDefaultInterstitialWaitsItsFullTime) {
    auto* object = engine::GameObject::Create("ApplovinManager");
    ads = object->AddComponent<ApplovinManager>();
    engine->StepFrames(1);
    ads->Initialize();
    StepSeconds(0.5);
    int ran = 0;
    ads->ShowInterstitialAd(Count(ran), false, InterstitialSource::Default);
    EXPECT_EQ(ran, 1) << "refused: the rule was stamped when the manager started";
    EXPECT_EQ(Shows(), 0u);
}

}  // namespace
}  // namespace game::testing
