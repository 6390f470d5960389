/*
 * Tests the Magnifier button, which is paid for with collected points and a rewarded ad instead of
 * a stock. Ready starts the ads, builds the row and opens the button with a given number of points
 * out of the 5 required. Tests then tap and step time forward, because the reward, the info bubble
 * and the flight animation finish in later frames. The remaining cases cover a points counter that
 * outlives the button and a flight that is cut short or has no template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/ads/AdShow.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticleEmitter.h"
#include "framework/zui/UIElement.h"
#include "game/collectors/DefaultCollector.h"
#include "tests/game/boosters/BoosterFixture.h"

namespace game::testing {
namespace {

class MagnifierBoosterButtonTest : public BoosterFixture {
protected:
    // The row with the ad manager running and the Magnifier open on `points`.
    MagnifierBoosterButton& Ready(int points) {
        Start();
        Build();
        // The record and the button's value are both set, since the tests check the record after a
        // use and the bar follows the button's value. Level 20 is exactly the unlock level in the
        // fixture's config.
        user->SetMagnifierPoint(points);
        Open(*row.magnifier, 20, points);
        return *row.magnifier;
    }
    // True needs both signs at once. A false result would not tell which one is missing, so tests
    // for the empty state check them separately.
    static bool ShowsFull(const MagnifierBoosterButton& magnifier) {
        return magnifier.rewardedReadyIcon->ActiveSelf() && magnifier.shine->IsPlaying();
    }
};

TEST_F(MagnifierBoosterButtonTest, FullPointsPlayTheAdAndOnlyItsRewardAppliesAndEmptiesThem) {
    MagnifierBoosterButton& magnifier = Ready(5);
    EXPECT_FLOAT_EQ(magnifier.loadBar->FillAmount(), 1);
    EXPECT_TRUE(ShowsFull(magnifier));

    Tap(magnifier);
    // The event is logged as soon as the ad starts, before any reward; an ad closed early is
    // therefore counted too.
    EXPECT_EQ(Count("rw_watched"), 1);
    EXPECT_EQ(LastEvent("rw_watched")["reason"], "magnifier");
    EXPECT_TRUE(Of(magnifier).asked.empty()) << "nothing is applied while the ad plays";
    EXPECT_EQ(user->MagnifierPoint(), 5);

    // Long enough for the ad to run out and pay. Only then is the controller asked and the 5
    // points are taken.
    StepSeconds(1.5);
    EXPECT_EQ(Of(magnifier).asked, std::vector<bool>{true});
    EXPECT_EQ(Of(magnifier).executed, 1);
    EXPECT_EQ(user->MagnifierPoint(), 0);
    EXPECT_EQ(LastEvent("sink")["type"], "magnifier");
    EXPECT_FLOAT_EQ(magnifier.loadBar->FillAmount(), 0);
    EXPECT_FALSE(magnifier.rewardedReadyIcon->ActiveSelf());
    EXPECT_FALSE(magnifier.shine->IsPlaying());
}

// An ad closed early logs one watch and an ad that was not ready logs none; in both cases the
// points and the full look must survive, so the player can tap again.
TEST_F(MagnifierBoosterButtonTest, AnAdThatDoesNotPayLeavesThePoints) {
    struct Row {
        const char* name;
        void (AdsFixture::*arrange)();
        bool closedEarly;
        int watched;
    };
    const Row rows[] = {
        {"closed early", &AdsFixture::NothingSpecial, true, 1},
        {"none ready", &AdsFixture::NoFill, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs fresh ads, so the fixture is restarted. The row's arrange step must run
        // after SetUp and before Ready starts the ads.
        TearDown();
        SetUp();
        boosters.clear();
        (this->*row.arrange)();
        MagnifierBoosterButton& magnifier = Ready(5);
        // Swapped in before the tap, because the tap is what starts the ad.
        if (row.closedEarly)
            Mediation().SetPresenter(std::make_unique<engine::sdk::HeadlessAdPresenter>(0.3));
        Tap(magnifier);
        // Longer than the 1.5 s in which a paying ad delivers its reward, so a wrongly given one
        // would have shown by now.
        StepSeconds(2);
        EXPECT_EQ(Count("rw_watched"), row.watched);
        EXPECT_TRUE(Of(magnifier).asked.empty());
        EXPECT_EQ(Of(magnifier).executed, 0);
        EXPECT_EQ(user->MagnifierPoint(), 5);
        EXPECT_TRUE(ShowsFull(magnifier));
    }
}

TEST_F(MagnifierBoosterButtonTest, NothingToRevealMeansNoAdAndARefusal) {
    MagnifierBoosterButton& magnifier = Ready(5);
    int asked = 0;
    // Asked once per tap and before the ad, so the player does not watch one for a use that could
    // not be applied.
    magnifier.canApply = [&asked] {
        ++asked;
        return false;
    };
    Tap(magnifier);
    StepSeconds(2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Shows(), 0u);
    EXPECT_EQ(Count("rw_watched"), 0);
    EXPECT_TRUE(Of(magnifier).asked.empty());
    EXPECT_EQ(user->MagnifierPoint(), 5);

    magnifier.canApply = [] { return true; };
    Tap(magnifier);
    EXPECT_EQ(Count("rw_watched"), 1) << "a board with a group to reveal gets its ad";
}

TEST_F(MagnifierBoosterButtonTest, PointsShortOfFullExplainThemselvesUntilTheNextTouch) {
    MagnifierBoosterButton& magnifier = Ready(3);
    // 3 of the 5 required points: 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(magnifier.loadBar->FillAmount(), 0.6f);
    EXPECT_FALSE(magnifier.rewardedReadyIcon->ActiveSelf());
    EXPECT_FALSE(magnifier.shine->IsPlaying());
    EXPECT_FALSE(magnifier.infoText->visible);

    Tap(magnifier);
    StepSeconds(0.5);
    EXPECT_TRUE(magnifier.infoText->visible);
    EXPECT_EQ(Count("rw_watched"), 0);
    EXPECT_TRUE(Of(magnifier).asked.empty());

    // Queued input is handled in the next frame. The touch lies at an arbitrary point, not aimed
    // at the button, and must still close the bubble.
    engine::input::Input::QueuePointerDown(1, {100, 100});
    engine->StepFrames(1);
    EXPECT_FALSE(magnifier.infoText->visible);

    // A new level starts with the bubble down too.
    Tap(magnifier);
    StepSeconds(0.5);
    // Pointer 1 is still down from the earlier touch. Releasing it must leave the bubble up, as
    // only a new press closes it.
    engine::input::Input::QueuePointerUp(1, {100, 100});
    engine->StepFrames(1);
    ASSERT_TRUE(magnifier.infoText->visible);
    Open(magnifier, 20, 3);
    EXPECT_FALSE(magnifier.infoText->visible);
}

TEST_F(MagnifierBoosterButtonTest, ACounterThatOutlivesTheButtonNoLongerReachesIt) {
    Start();
    // Built by hand because the fixture's Build also runs a frame, and the counter has to be in
    // place before the button first starts and subscribes to it.
    row = BuildBoosterRow(canvas);
    auto* counter = engine::GameObject::Create("Points", canvas)->AddComponent<DefaultCollector>();
    row.magnifier->collector = counter;
    engine->StepFrames(1);
    user->SetMagnifierPoint(5);
    counter->SetValue(5, false);
    ASSERT_FLOAT_EQ(row.magnifier->loadBar->FillAmount(), 1) << "the counter drives the bar";
    // Makes sure there was a subscription to lose; otherwise the count of zero at the end would
    // prove nothing.
    ASSERT_EQ(counter->ValueChanged.ListenerCount(), 1u);
    engine::Destroy(&row.magnifier->GetGameObject());
    engine->StepFrames(1);
    // Raises the event after the button has gone, which would call into a destroyed object if its
    // listener were still there.
    counter->SetValue(0, false);
    EXPECT_EQ(counter->ValueChanged.ListenerCount(), 0u);
}

// The flight takes 0.5 s, or 30 frames: the scale grows from 1 to 2 in the first 15 and shrinks to
// 0 in the rest, while the position moves evenly throughout.
TEST_F(MagnifierBoosterButtonTest, TheFlightGrowsShrinksLandsAndIsGone) {
    MagnifierBoosterButton& magnifier = Ready(5);
    engine::GameObject* target = engine::GameObject::Create("Strip", canvas);
    target->Transform().SetAnchoredPosition({0, 600});
    engine->StepFrames(1);
    const engine::Vector3 start = magnifier.GetRectTransform().Position();
    const engine::Vector3 end = target->Transform().Position();

    engine::Task<> flight = magnifier.PlayActivationAnimation(target->Transform());
    // Found without running a frame, so the copy must be created within the call itself.
    engine::GameObject* flying = magnifier.GetGameObject().Find("FlyingMagnifier");
    ASSERT_NE(flying, nullptr);
    // The plain pointer cannot tell when its object is destroyed; this reference turns false.
    engine::Ref<engine::GameObject> alive(flying);
    // At 60 frames a second. Growing eased out: 0.1 s is two fifths in, 1 + (1 - 0.6^2), where a
    // linear growth reads 1.4.
    engine->StepFrames(6);
    EXPECT_NEAR(flying->Transform().LocalScale().x, 1.64, 0.05);
    engine->StepFrames(9);
    EXPECT_NEAR(flying->Transform().LocalScale().x, 2, 0.05);
    EXPECT_NEAR(flying->Transform().Position().y, start.y + (end.y - start.y) / 2, 1)
        << "halfway at half time: linear";
    // Shrinking eased in: 0.4 s is three fifths in, 2 - 2 * 0.6^2, where a linear shrink reads 0.8.
    engine->StepFrames(9);
    EXPECT_NEAR(flying->Transform().LocalScale().x, 1.28, 0.05);
    // This makes 6 + 9 + 9 + 5 = 29 frames, one short of the end, so the task must still be
    // running.
    engine->StepFrames(5);
    EXPECT_FALSE(flight.IsDone());
    // The awaiter resumes in the frame after the one that ends the sequence.
    engine->StepFrames(3);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_FALSE(alive) << "the flying magnifier is destroyed";
}

TEST_F(MagnifierBoosterButtonTest, TheFlightEndsWhenTheButtonGoesMidWay) {
    MagnifierBoosterButton& magnifier = Ready(5);
    engine::GameObject* target = engine::GameObject::Create("Strip", canvas);
    engine::Task<> flight = magnifier.PlayActivationAnimation(target->Transform());
    // Inside the growing half, which lasts 0.25 s, so the button is destroyed with the animation
    // under way.
    StepSeconds(0.2);
    engine::Destroy(&magnifier.GetGameObject());
    engine->StepFrames(2);
    // Checks that the task has ended, not that it succeeded, since the flight was cut short.
    EXPECT_TRUE(flight.IsDone()) << "the controller waiting on it is not left hanging";
}

TEST_F(MagnifierBoosterButtonTest, WithoutATemplateTheFlightEndsAtOnceWithALogLine) {
    MagnifierBoosterButton& magnifier = Ready(5);
    magnifier.magnifierPrefab = engine::Prefab();
    engine::GameObject* target = engine::GameObject::Create("Strip", canvas);
    engine::Task<> flight = magnifier.PlayActivationAnimation(target->Transform());
    // No frame has run since the call, so the task must already be complete when it is returned.
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_EQ(Warnings("no flight template"), 1);
}

}  // namespace
}  // namespace game::testing
