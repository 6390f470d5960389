/*
 * Checks that each tween factory moves its own property, from transform tweens to To() with
 * vectors and colours and the DelayedCall timer. The transform test is a table: a row makes the
 * tween and reads the property back, and one loop compares it at half time and at the end. Eases
 * are set to linear wherever a value is read partway, because the default ease would not be at the
 * midpoint then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

namespace tweentest {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::TweenHandle;

using TweensTest = TweenFixture;

// The small tolerance absorbs float rounding, for example from converting between world and local
// positions.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Each kind on a child of a parent placed at (100, 50), so world and local positions differ;
// the child starts at local (0, 0), size 100 x 100, scale 1, no rotation.
TEST_F(TweensTest, EveryTransformKindDrivesItsOwnProperty) {
    struct Row {
        const char* name;
        std::function<TweenHandle(RectTransform&)> make;
        // Positions, sizes and angles are all widened to a Vector3, with zeros in the unused
        // parts, so one comparison serves every row.
        std::function<Vector3(const RectTransform&)> read;
        Vector3 half, end;
    };
    const Row rows[] = {
        {"world move",
         [](RectTransform& r) {
             // The child starts at world (100, 50), its parent's place, so the midpoint on the way
             // to (200, 150) is (150, 100). Writing the local position by mistake would miss both
             // numbers.
             return engine::tween::Move(r, {200, 150, 0}, 1);
         },
         [](const RectTransform& r) { return r.Position(); },
         {150, 100, 0},
         {200, 150, 0}},
        {"world y move",
         [](RectTransform& r) { return engine::tween::MoveY(r, 150, 1); },
         [](const RectTransform& r) { return r.Position(); },
         {100, 100, 0},
         {100, 150, 0}},
        {"local move",
         [](RectTransform& r) {
             return engine::tween::LocalMove(r, {20, 40, 0}, 1);
         },
         [](const RectTransform& r) { return r.LocalPosition(); },
         {10, 20, 0},
         {20, 40, 0}},
        {"anchored move",
         [](RectTransform& r) {
             return engine::tween::AnchoredMove(r, {30, -10}, 1);
         },
         [](const RectTransform& r) { return Vector3(r.AnchoredPosition()); },
         {15, -5, 0},
         {30, -10, 0}},
        {"size delta",
         [](RectTransform& r) {
             return engine::tween::SizeDelta(r, {200, 50}, 1);
         },
         [](const RectTransform& r) { return Vector3(r.SizeDelta()); },
         {150, 75, 0},
         {200, 50, 0}},
        {"uniform scale",
         [](RectTransform& r) { return engine::tween::Scale(r, 3.0f, 1); },
         [](const RectTransform& r) { return r.LocalScale(); },
         {2, 2, 2},
         {3, 3, 3}},
        {"vector scale",
         [](RectTransform& r) {
             return engine::tween::Scale(r, Vector3{2, 4, 1}, 1);
         },
         [](const RectTransform& r) { return r.LocalScale(); },
         {1.5f, 2.5f, 1},
         {2, 4, 1}},
        {"rotation",
         [](RectTransform& r) { return engine::tween::Rotate(r, 90, 1); },
         [](const RectTransform& r) { return Vector3(r.LocalRotation(), 0, 0); },
         {45, 0, 0},
         {90, 0, 0}},
    };
    RectTransform& parent = MakeRect("Parent");
    parent.SetAnchoredPosition({100, 50});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh child per row, so what an earlier row moved or scaled cannot leak into the next.
        RectTransform& rect = MakeRect(row.name, &parent.GetGameObject());
        TweenHandle handle = row.make(rect).SetEase(Ease::Linear);
        engine.Step(0.5);
        ExpectNear(row.read(rect), row.half);
        engine.Step(0.5);
        ExpectNear(row.read(rect), row.end);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweensTest, GetterAndSetterTweenAnyValueType) {
    Vector2 flat{0, 0};
    Vector3 deep{0, 0, 0};
    Color colour = Color::Black();
    int updates = 0;
    engine::tween::To([&] { return flat; }, [&](Vector2 v) { flat = v; }, Vector2{4, -8}, 1)
        .SetEase(Ease::Linear);
    engine::tween::To([&] { return deep; }, [&](Vector3 v) { deep = v; }, Vector3{2, 4, 6}, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; });
    // Black is opaque, so alpha runs from 1 down to 0 while red and green rise; a quarter of the
    // way gives 0.75 alpha.
    engine::tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    engine.Step(0.25);
    // Quarters of these end values are exact in binary, which allows comparing without a
    // tolerance.
    EXPECT_EQ(flat, Vector2(1, -2));
    EXPECT_EQ(deep, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(colour, (Color{0.25f, 0.125f, 0, 0.75f}));
    engine.Step(0.75);
    EXPECT_EQ(colour, (Color{1, 0.5f, 0, 0}));
    // One update per step, including the step that finishes the tween.
    EXPECT_EQ(updates, 2);
}

TEST_F(TweensTest, DelayedCallFiresOnTheFrameItsTimeIsReached) {
    int calls = 0, cancelledCalls = 0;
    engine::tween::DelayedCall(0.5, [&] { ++calls; });
    // The call is itself a tween, so killing its handle before the time is up cancels it.
    TweenHandle cancelled = engine::tween::DelayedCall(0.5, [&] { ++cancelledCalls; });
    engine.Step(0.25);
    cancelled.Kill();
    engine.Step(0.125);
    // 0.25 + 0.125 is 0.375, still short of 0.5; the next 0.125 reaches it exactly.
    EXPECT_EQ(calls, 0);
    engine.Step(0.125);
    EXPECT_EQ(calls, 1);
    engine.Step(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelledCalls, 0);
}

}  // namespace
}  // namespace tweentest
