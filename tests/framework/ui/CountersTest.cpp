/*
 * Runs the number and progress widgets frame by frame and compares what they show with values
 * worked out by hand. AnimatedValue counts evenly to its target over a set time, raising Changed
 * for new numbers and Completed at the end; the fixture records both. CounterText puts such a
 * count into a label, ProgressBarSliderDataSync passes slider data on to a bar, and
 * ThreeDotLoading loops a staggered scale animation. The formatter is tested alone, without
 * objects or frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/FormatError.h"
#include "framework/core/StaticState.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "framework/ui/ProgressBarSliderDataSync.h"
#include "framework/ui/SliderData.h"
#include "framework/ui/StringArgFormatter.h"
#include "framework/ui/ThreeDotLoading.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

class CountersTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        value = engine::GameObject::Create("Counter")->AddComponent<AnimatedValue>();
        value->Changed.Subscribe([this](int v) { shown.push_back(v); });
        value->Completed.Subscribe([this] { ++completed; });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
    void Frame() { engine->Step(engine::Engine::FrameInterval); }
    // Frames until the count completes, at most `limit`.
    int FramesUntilCompleted(int limit) {
        // Measured from the present count, so completions from earlier calls in the same test do
        // not matter. Running out of frames gives -1, which fails the comparisons made with the
        // result.
        const int before = completed;
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (completed > before) return i;
        }
        return -1;
    }

    AnimatedValue* value = nullptr;
    std::vector<int> shown;
    int completed = 0;
};

TEST_F(CountersTest, ACountRisesWithoutRepeatsAndEndsOnTheTarget) {
    value->SetValue(100);
    EXPECT_NEAR(FramesUntilCompleted(100), 48, 1) << "0.8 s at 60 frames a second";
    // More than ten values prove that the count passed through numbers on its way and did not jump
    // to 100.
    ASSERT_GT(shown.size(), 10u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << i;
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(completed, 1);
    // Further frames show that completion is raised once and not again while the value rests on
    // its target.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(CountersTest, AnInstantValueEmitsOnlyWhatIsNewButAlwaysCompletes) {
    value->SetValue(0, false);
    EXPECT_EQ(shown, std::vector<int>{0}) << "the first value is emitted even when it is 0";
    // The second 50 changes nothing on screen and so is not emitted, but all three calls complete.
    value->SetValue(50, false);
    value->SetValue(50, false);
    EXPECT_EQ(shown, (std::vector<int>{0, 50}));
    EXPECT_EQ(completed, 3);
}

TEST_F(CountersTest, ASecondTargetMidCountKeepsTheClock) {
    value->SetValue(0, false);
    shown.clear();
    value->SetValue(100);
    for (int i = 0; i < 24; ++i) Frame();  // half way: 50 shown
    ASSERT_EQ(value->DisplayedValue(), 50);
    // The new count starts from the 50 on display but keeps the time already used, so its next
    // frame is frame 25 of 48 and not frame 1. That is why the number leaps from 50 to 154 in one
    // frame.
    value->SetValue(250);
    Frame();
    // 25 of 48 frames: 50 + (250 - 50) x 25/48 = 154.17.
    EXPECT_EQ(value->DisplayedValue(), 154);
    // 48 - 25 = 23 frames are left.
    EXPECT_NEAR(FramesUntilCompleted(100), 23, 1) << "ends 0.8 s after the first call";
    EXPECT_EQ(shown.back(), 250);
    EXPECT_EQ(completed, 2) << "the instant 0, then the one count";
}

TEST_F(CountersTest, HalvesRoundToTheEvenNeighbour) {
    struct Row {
        int target;
        int halfWay;
    };
    // Half way the exact values are 12.5, 13.5 and -12.5. Rounding halves away from zero would
    // give 13, 14 and -13, so the first and last rows tell the two rules apart.
    for (const Row row : {Row{25, 12}, Row{27, 14}, Row{-25, -12}}) {
        SCOPED_TRACE(row.target);
        value->SetDuration(0.5f);
        // Puts the count back to 0; otherwise it would start from the target of the row before.
        value->SetValue(0, false);
        value->SetValue(row.target);
        // 0.25 and 0.5 are exact in binary, so the value lands on a true half.
        engine->Step(0.25);
        EXPECT_EQ(value->DisplayedValue(), row.halfWay);
        engine->Step(0.25);
        EXPECT_EQ(value->DisplayedValue(), row.target);
    }
}

TEST_F(CountersTest, ADestroyedCounterStopsWithoutCompleting) {
    value->SetValue(100);
    Frame();
    engine::Destroy(&value->GetGameObject());
    // 60 frames are more than the 48 a full count takes, so a count still alive would have
    // completed.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(completed, 0);
    EXPECT_LT(shown.back(), 100);
}

TEST_F(CountersTest, CounterTextWritesThePrefixAndTheDigits) {
    CounterText* counter;
    engine::Ref<engine::ui::Text> label;
    {
        engine::Engine::BuildScope scope(*engine);
        auto* object = engine::GameObject::Create("Coins");
        label = object->AddComponent<engine::ui::Text>();
        // CounterText goes on after the Text and the AnimatedValue it works with, on the same
        // object.
        object->AddComponent<AnimatedValue>();
        counter = object->AddComponent<CounterText>();
        counter->SetPrefix("x");
    }
    counter->SetValue(-1234, false);
    EXPECT_EQ(counter->GetText(), "x-1234");
    EXPECT_EQ(label->GetText(), "x-1234");
    EXPECT_EQ(counter->Value(), -1234);
    counter->SetValue(7);
    // The count from -1234 to 7 takes the same 48 frames as a short one, so 60 are enough.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(label->GetText(), "x7");
}

// Writes each call down as text, so one comparison covers the values and their order.
class RecordingBar : public engine::Component, public IProgressBar {
public:
    std::vector<std::string> calls;
    void SetMin(int v) override { calls.push_back("min " + std::to_string(v)); }
    void SetMax(int v) override { calls.push_back("max " + std::to_string(v)); }
    void SetValue(int v) override { calls.push_back("value " + std::to_string(v)); }
};

TEST_F(CountersTest, SliderDataIsMirroredWithMinimumOne) {
    auto* object = engine::GameObject::Create("Progress");
    auto* data = object->AddComponent<SliderData>();
    data->SetMin(3);
    data->SetMax(8);
    // 2 lies below the minimum of 3, as 12 later lies above the maximum of 8; both are kept as
    // given.
    data->SetValue(2);
    int raised = 0;
    data->ValueChanged.Subscribe([&](int) { ++raised; });
    data->SetValue(2);
    EXPECT_EQ(raised, 0) << "the same value raises nothing";
    data->SetValue(12);
    EXPECT_EQ(data->Value(), 12) << "nothing clamps";
    auto* bar = object->AddComponent<RecordingBar>();
    auto* sync = object->AddComponent<ProgressBarSliderDataSync>();
    sync->SetSlider(data);
    sync->SetProgressBar(bar);
    // The sync sends its first three calls during this frame. After that a changed value sends all
    // three again, and the minimum goes out as 1 although the data holds 3.
    Frame();
    data->SetValue(4);
    EXPECT_EQ(bar->calls,
              (std::vector<std::string>{"min 1", "max 8", "value 12", "min 1", "max 8", "value 4"}));
    engine::Destroy(bar);
    Frame();
    data->SetValue(5);  // the bar is gone: nothing to drive, nothing breaks
}

TEST_F(CountersTest, ThreeDotsGrowInTurnAndLoopFromTheirStartScale) {
    std::vector<engine::GameObject*> dots;
    ThreeDotLoading* loading;
    {
        engine::Engine::BuildScope scope(*engine);
        auto* root = engine::GameObject::Create("Dots");
        for (int i = 0; i < 3; ++i) {
            dots.push_back(engine::GameObject::Create("Dot" + std::to_string(i), root));
            // Growing from 0 to 1 at an even rate makes the scale equal to the share of the growth
            // time that has passed.
            dots.back()->Transform().SetLocalScale({0, 0, 1});
        }
        loading = root->AddComponent<ThreeDotLoading>();
        loading->SetItems(dots);
        loading->SetTiming(0.1f, 0.5f, engine::tween::Ease::Linear);
    }
    Frame();
    // With the frame before it this makes 0.25 s. The dots start 0.1 s apart and take 0.5 s each:
    // 0.25 / 0.5 = 0.5, 0.15 / 0.5 = 0.3 and 0.05 / 0.5 = 0.1. The last dot ends at 0.2 + 0.5 =
    // 0.7 s, which is the length of the loop.
    engine->Step(0.25 - engine::Engine::FrameInterval);
    EXPECT_NEAR(dots[0]->Transform().LocalScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(dots[1]->Transform().LocalScale().x, 0.3f, 1e-3f);
    EXPECT_NEAR(dots[2]->Transform().LocalScale().x, 0.1f, 1e-3f);
    engine->Step(0.25);
    engine->Step(0.25);  // 0.75 s: a loop lasts 0.7 s, so the next one has run 0.05 s from the start scales
    EXPECT_NEAR(dots[0]->Transform().LocalScale().x, 0.1f, 1e-3f);
    // The third dot waits 0.2 s, so at 0.05 s into the loop it is back at its start scale.
    EXPECT_NEAR(dots[2]->Transform().LocalScale().x, 0.0f, 1e-3f);
    engine->Step(0.2);
    EXPECT_NEAR(dots[0]->Transform().LocalScale().x, 0.5f, 1e-3f);
    EXPECT_TRUE(loading->IsPlaying());
    engine::Ref<ThreeDotLoading> ref(loading);
    engine::Destroy(&loading->GetGameObject());
    Frame();
    EXPECT_FALSE(ref);
    // KillAll returns how many tweens it ended, so 0 means that none outlived the widget.
    EXPECT_EQ(engine::tween::KillAll(), 0) << "the loop died with the widget";
}

TEST_F(CountersTest, FormatterFillsItemsAndLeavesEmptyTextAlone) {
    StringArgFormatter formatter;
    EXPECT_EQ(formatter.GetText("Complete {0} levels in {1}", 5, "one try"), "Complete 5 levels in one try");
    EXPECT_EQ(formatter.GetText("", 1, 2), "");
    EXPECT_EQ(formatter.GetText("", std::span<const engine::FormatArg>()), "");
    // One argument fills only {0}, so asking for {2} throws instead of leaving the mark in the
    // text.
    EXPECT_THROW(formatter.GetText("{2}", 1), engine::FormatError);
}

}  // namespace
