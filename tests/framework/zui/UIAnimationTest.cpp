/*
 * Drives an animation component that plays a list of frames, each with a delay, a duration and
 * sections for movement and scale. Play(false) spreads the frames over stepped time, while
 * Play(true) applies them within the call. Counters subscribed to OnPlay tell when a frame is
 * reached, and the last test checks that showing an element sets off the animation on the same
 * object.
 */
#include <gtest/gtest.h>

#include "framework/zui/UIAnimation.h"
#include "tests/framework/zui/ZuiFixture.h"

using framework::zui::AnimationFrame;
using framework::zui::MotionType;
using framework::zui::UIAnimation;
using framework::zui::UIElement;

namespace {

class UIAnimationTest : public zui_testing::ZuiFixture {
protected:
    UIAnimation* Animated(const std::string& name) {
        UIElement* element = Element(name);
        // The element exists first, so the animation can find it on its own object and fill
        // myUIElement.
        return element->GetGameObject().AddComponent<UIAnimation>();
    }
};

}  // namespace

TEST_F(UIAnimationTest, ANewAnimationHoldsOneFrame) {
    UIAnimation* animation = Animated("New");
    ASSERT_EQ(animation->animationFrames.size(), 1u);
    const AnimationFrame& frame = animation->animationFrames[0];
    EXPECT_FLOAT_EQ(frame.startAfter, 0.3f);
    EXPECT_FLOAT_EQ(frame.duration, 0.5f);
    EXPECT_TRUE(frame.movementSection.useSection);
    EXPECT_FLOAT_EQ(frame.movementSection.duration, -1);
    EXPECT_FALSE(frame.scaleSection.useSection);
    EXPECT_NE(animation->myUIElement.Get(), nullptr);
}

TEST_F(UIAnimationTest, PlayStartsTheStartingTimesAfresh) {
    UIAnimation* animation = Animated("Timed");
    AnimationFrame second;
    second.startAfter = 0.2f;
    second.duration = 1;
    animation->animationFrames.push_back(second);
    animation->Play(false);
    animation->Play(false);
    // Each start is the previous start plus the previous duration plus the frame's own delay: 0.3,
    // then 1.0. Times appended by the second Play would make four entries. The sum is written out
    // because vector equality compares floats exactly.
    EXPECT_EQ(animation->StartingTimes(), (std::vector<float>{0.3f, 0.3f + 0.5f + 0.2f}));
}

TEST_F(UIAnimationTest, FramesMoveTowardsTheirTargetsInOrder) {
    UIAnimation* animation = Animated("Pulse");
    animation->restartOnVisible = true;
    animation->animationFrames.clear();
    AnimationFrame grow;
    grow.movementSection.useSection = false;
    grow.scaleSection.useSection = true;
    grow.scaleSection.type = MotionType::Linear;
    grow.scaleSection.wantedVectorValue = {2, 2, 1};
    grow.duration = 1;
    // A copy of grow, including its wanted value of 2, which startScale overrides.
    AnimationFrame back = grow;
    back.startScale = true;  // back to the recorded scale
    animation->animationFrames = {grow, back};
    int played = 0;
    // The list holds copies of grow and back, so the subscription has to go on the stored frame.
    animation->animationFrames[1].OnPlay.Subscribe([&] { ++played; });
    engine::RectTransform& rect = animation->Transform();
    Frame();  // starts and records the scale 1
    animation->Play(false);
    Frame(0.5);  // the start delay of 0
    Frame(0.5);  // half-way through growing
    // Linear from 1 to 2 over one second: 1 + 0.5 * (2 - 1) = 1.5.
    EXPECT_NEAR(rect.LocalScale().x, 1.5f, 1e-3);
    Frame(0.6);
    Frame(0.6);
    EXPECT_EQ(played, 1);
    Frame(1.1);
    EXPECT_NEAR(rect.LocalScale().x, 1, 1e-3);

    // Played at once, the frames land in one call; restarting first puts the scale back.
    rect.SetLocalScale({3, 3, 1});
    animation->Play(true);
    // The scale returned to is the 1 recorded at the start, not the 3 set just before.
    EXPECT_NEAR(rect.LocalScale().x, 1, 1e-3);
    EXPECT_EQ(played, 2);
}

TEST_F(UIAnimationTest, ALoopingAllZeroAnimationStepsOncePerFrame) {
    UIAnimation* animation = Animated("Spinner");
    animation->loop = true;
    animation->animationFrames.clear();
    AnimationFrame zero;
    zero.startAfter = 0;
    zero.duration = 0;
    zero.movementSection.useSection = false;
    animation->animationFrames = {zero};
    int played = 0;
    animation->animationFrames[0].OnPlay.Subscribe([&] { ++played; });
    Frame();
    animation->Play(false);
    int last = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        // With no delay and no duration, nothing but the step per frame keeps the loop from
        // running endlessly inside one update.
        EXPECT_LE(played - last, 1) << "frame " << i;
        last = played;
    }
    // A lower bound only: 40 frames allow at most 40 plays, and 15 leaves room for frames that
    // pass without one.
    EXPECT_GE(played, 15) << "it keeps cycling";
    animation->Stop(false);
    Frame();
    Frame();
    // last equals the count when the loop above ended, so a single play after Stop would show
    // here.
    EXPECT_EQ(played, last);

    // Played at once, a loop would never yield: it does nothing.
    animation->Play(true);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(played, last);
}

TEST_F(UIAnimationTest, AShownElementPlaysItsAnimation) {
    UIAnimation* animation = Animated("Shown");
    auto* element = animation->GetGameObject().GetComponent<UIElement>();
    // Hidden first, so the show below is a real change of state.
    element->ChangeVisibilityImmediate(false);
    int played = 0;
    animation->animationFrames[0].OnPlay.Subscribe([&] { ++played; });
    element->ChangeVisibilityImmediate(true);
    EXPECT_EQ(played, 1) << "an immediate show plays it at once";
    element->ChangeVisibility(false);
    element->ChangeVisibility(true);
    for (int i = 0; i < 40; ++i) Frame();
    // Two shows give two plays; the hide in between adds none.
    EXPECT_EQ(played, 2) << "an animated show plays it after its delays";
}
