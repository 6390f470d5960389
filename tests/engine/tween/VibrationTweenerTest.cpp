/*
 * Checks the shake and punch tweens in two ways: by stepping the engine and reading the moved
 * rectangle, and by asking VibrationTweener for the list of kicks directly. The stepped tests need
 * frame times that add up exactly to the tween's length, because they also check the resting value
 * at its end. Shakes draw their directions from a random source, so those tests either fix the
 * seed or compare bounds and lengths instead of exact positions. Punches have no random part, so
 * their values are written out kick by kick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TweenRandom.h"
#include "engine/tween/VibrationTweener.h"

namespace tweentest {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::ShakeMode;
using engine::tween::TweenRandom;
using engine::tween::VibrationTweener;

class VibrationTweenerTest : public TweenFixture {
public:
    // World positions of a one-second shake, frame by frame, up to its end.
    std::vector<Vector3> ShakePath(engine::RectTransform& rect, bool snapping = false) {
        // 1/64 has an exact binary form, so 64 steps add up to exactly one second and the last
        // entry is the position at the tween's end.
        std::vector<Vector3> path;
        engine::tween::ShakePosition(rect, 1, Vector2{5, 3}, 10, 90, snapping);
        for (int i = 0; i < 64; ++i) {
            engine.Step(1.0 / 64);
            path.push_back(rect.Position());
        }
        return path;
    }
};

// Angle between two vectors in the xy plane; z is ignored. The clamp keeps a quotient that
// rounding pushed just past 1 from making acos return NaN. Neither vector may have zero length, as
// that divides 0 by 0.
double Degrees(Vector3 a, Vector3 b) {
    const double dot = double(a.x) * b.x + double(a.y) * b.y;
    const double lengths = std::hypot(double(a.x), double(a.y)) * std::hypot(double(b.x), double(b.y));
    return std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * 180.0 / 3.14159265358979;
}

TEST_F(VibrationTweenerTest, ShakeStaysWithinItsStrengthAndComesBackToRest) {
    engine::RectTransform& rect = MakeRect("Box");
    rect.SetPosition({10, 20, 0});
    const std::vector<Vector3> path = ShakePath(rect);
    // The sum of both axes must pass 1 at some frame, so a shake that never moves cannot pass on
    // the upper bounds alone.
    float widest = 0;
    for (const Vector3& p : path) {
        EXPECT_LE(std::fabs(p.x - 10), 5.0001f);
        EXPECT_LE(std::fabs(p.y - 20), 3.0001f);
        widest = std::max(widest, std::fabs(p.x - 10) + std::fabs(p.y - 20));
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_NEAR(path.back().x, 10, 1e-4f);
    EXPECT_NEAR(path.back().y, 20, 1e-4f);
}

// The three shakes run one after another on the same rectangle, and the exact comparison works
// because each starts from where the last one came to rest. Seeding again before the second
// restarts the random sequence.
TEST_F(VibrationTweenerTest, TheSameSeedGivesTheSameShake) {
    engine::RectTransform& rect = MakeRect("Box");
    auto& manager = engine.GetSystem<engine::tween::TweenManager>();
    manager.SetRandomSeed(7);
    const auto first = ShakePath(rect);
    manager.SetRandomSeed(7);
    const auto again = ShakePath(rect);
    manager.SetRandomSeed(8);
    const auto other = ShakePath(rect);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(VibrationTweenerTest, SnappingShakesInWholeUnits) {
    engine::RectTransform& rect = MakeRect("Box");
    for (const Vector3& p : ShakePath(rect, true)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

TEST_F(VibrationTweenerTest, FadeOutShrinksEveryKick) {
    TweenRandom random(1);
    const auto faded = VibrationTweener::ShakeOffsets(random, 1, {10, 10}, 10, 90, true, ShakeMode::Full);
    const auto steady = VibrationTweener::ShakeOffsets(random, 1, {10, 10}, 10, 90, false, ShakeMode::Full);
    ASSERT_EQ(faded.size(), 10u);
    EXPECT_EQ(faded.back(), Vector3());
    // Both lists draw from one random source, so their directions differ and just the lengths are
    // compared. Kick 0 has length 10, kick 5 has 5 and kick 8 has 2; the last kick is the return
    // to rest and is left out.
    for (std::size_t i = 0; i + 1 < faded.size(); ++i) {
        EXPECT_NEAR(faded[i].Length(), 10.0f * (10 - i) / 10, 1e-4f) << "kick " << i;
        EXPECT_NEAR(steady[i].Length(), 10.0f, 1e-4f) << "kick " << i;
    }
}

TEST_F(VibrationTweenerTest, RandomnessBoundsHowFarEachKickTurnsFromStraightBack) {
    struct Row {
        const char* name;
        float randomness;
        ShakeMode mode;
        // In degrees away from the exact reverse of the kick before, so 0 means straight back.
        double widestTurn;
    };
    const Row rows[] = {
        {"full", 90, ShakeMode::Full, 90},
        {"harmonic", 90, ShakeMode::Harmonic, 22.5},
        {"no randomness", 0, ShakeMode::Full, 0.001},
        {"no randomness, harmonic", 0, ShakeMode::Harmonic, 0.001},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TweenRandom random(42);
        const auto kicks =
            VibrationTweener::ShakeOffsets(random, 2, {1, 1}, 50, row.randomness, false, row.mode);
        double widest = 0;
        // Starts at 1 because a turn needs a previous kick, and stops before the last one, which
        // is the return to rest.
        for (std::size_t i = 1; i + 1 < kicks.size(); ++i)
            widest = std::max(widest, Degrees(kicks[i], kicks[i - 1] * -1));
        EXPECT_LE(widest, row.widestTurn + 0.001);
        // The bound is used, not just respected.
        if (row.randomness > 0) {
            // With 90 degrees the widest turn must pass 67.5, and with 22.5 it must pass 16.875.
            EXPECT_GT(widest, row.widestTurn * 0.75);
        }
    }
    // Equal seeds leave the randomness as the one difference, so equal lists show that 500 acts as
    // 180.
    TweenRandom a(3), b(3);
    EXPECT_EQ(VibrationTweener::ShakeOffsets(a, 1, {1, 1}, 10, 500, true, ShakeMode::Full),
              VibrationTweener::ShakeOffsets(b, 1, {1, 1}, 10, 180, true, ShakeMode::Full));
}

TEST_F(VibrationTweenerTest, PunchGoesOutAlongItsDirectionThenSettles) {
    struct Row {
        const char* name;
        float elasticity;
        std::vector<float> xs;  // x after each eighth of the tween
    };
    // Eight kicks: +10, then alternating back and out, each an eighth smaller.
    const Row rows[] = {
        {"elastic", 1, {10, -8.75f, 7.5f, -6.25f, 5, -3.75f, 2.5f, 0}},
        {"stiff", 0, {10, 0, 7.5f, 0, 5, 0, 2.5f, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::RectTransform& rect = MakeRect(row.name);
        engine::tween::PunchPosition(rect, {10, 0, 0}, 1, 8, row.elasticity).SetEase(Ease::Linear);
        // Eight steps of 0.125 s end exactly on the eight kicks, and the linear ease keeps them
        // evenly spaced. Elasticity scales the backward swings: the second kick is -8.75 at 1 and
        // 0 at 0.
        for (float x : row.xs) {
            engine.Step(0.125);
            EXPECT_NEAR(rect.Position().x, x, 1e-4f);
            EXPECT_EQ(rect.Position().y, 0.0f);
        }
    }
}

TEST_F(VibrationTweenerTest, PunchScaleReturnsToTheStartScale) {
    engine::RectTransform& rect = MakeRect("Box");
    rect.SetLocalScale({2, 2, 1});
    engine::tween::PunchScale(rect, {0.5f, 0.5f, 0}, 0.5, 8).SetEase(Ease::Linear);
    // The first eighth of a second reaches the full punch, 2 + 0.5 = 2.5. The remaining 0.375 s
    // completes the tween, and the start scale must then be back exactly, with no rounding left
    // over.
    engine.Step(0.125);
    EXPECT_NEAR(rect.LocalScale().x, 2.5f, 1e-5f);
    engine.Step(0.375);
    EXPECT_EQ(rect.LocalScale(), Vector3(2, 2, 1));
}

}  // namespace
}  // namespace tweentest
