/*
 * Pins the easing functions to known values, both called directly and through GetEaseFloat, which
 * picks a curve from a MotionType and takes its settings from a parameters object. A table covers
 * the curves under default parameters. The later tests then work on what the table leaves out:
 * bounce arcs, elastic curves without a period, odd powers and keyed custom curves. No state is
 * shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/zui/ZUIEquations.h"

using framework::zui::AnimationCurve;
using framework::zui::EasingEquationsParameters;
using framework::zui::MotionType;
using framework::zui::ZUIEquations;

TEST(ZUIEquationsTest, EveryMotionTypeAtTheQuarterPoints) {
    struct Row {
        const char* name;
        MotionType type;
        float expected[4];  // at 0, 0.25, 0.5, 1 with the default parameters
    };
    // Custom matches Linear here because its default curve is a straight line. The mirrored curves
    // can be checked by hand: EaseInBounce at 0.25 is 1 minus EaseOutBounce at 0.75, or 1 -
    // 0.972656 = 0.027344. A type outside the enumeration gives 0 even at time 1.
    const Row rows[] = {
        {"Custom", MotionType::Custom, {0.000000f, 0.250000f, 0.500000f, 1.000000f}},
        {"Linear", MotionType::Linear, {0.000000f, 0.250000f, 0.500000f, 1.000000f}},
        {"EaseIn", MotionType::EaseIn, {0.000000f, 0.062500f, 0.250000f, 1.000000f}},
        {"EaseOut", MotionType::EaseOut, {0.000000f, 0.437500f, 0.750000f, 1.000000f}},
        {"EaseInOut", MotionType::EaseInOut, {0.000000f, 0.125000f, 0.500000f, 1.000000f}},
        {"EaseInElastic", MotionType::EaseInElastic, {0.000000f, -0.005524f, 0.031250f, 1.000000f}},
        {"EaseOutElastic", MotionType::EaseOutElastic, {0.000000f, 1.176777f, 0.968750f, 1.000000f}},
        {"EaseInOutElastic", MotionType::EaseInOutElastic, {0.000000f, 0.015625f, 0.500000f, 1.000000f}},
        {"EaseInBounce", MotionType::EaseInBounce, {0.000000f, 0.027344f, 0.234375f, 1.000000f}},
        {"EaseOutBounce", MotionType::EaseOutBounce, {0.000000f, 0.472656f, 0.765625f, 1.000000f}},
        {"EaseInOutBounce", MotionType::EaseInOutBounce, {0.000000f, 0.117188f, 0.500000f, 1.000000f}},
        {"unknown type", static_cast<MotionType>(42), {0, 0, 0, 0}},
    };
    const EasingEquationsParameters defaults;
    const float ts[] = {0, 0.25f, 0.5f, 1};
    for (const Row& row : rows) {
        for (int i = 0; i < 4; ++i) {
            // The tolerance covers the table's rounding to six decimals.
            EXPECT_NEAR(ZUIEquations::GetEaseFloat(ts[i], row.type, defaults), row.expected[i], 1e-5)
                << row.name << " at " << ts[i];
        }
    }
}

TEST(ZUIEquationsTest, BounceAtHalfIsTheSecondArc) {
    // 0.5 - 1.5 / 2.75 is about -0.04545; its square times 7.5625 is 0.015625, and adding 0.75
    // gives 0.765625.
    EXPECT_NEAR(ZUIEquations::EaseOutBounce(0.5f), 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f,
                1e-6);
    EXPECT_NEAR(ZUIEquations::EaseOutBounce(0.5f), 0.7656f, 1e-4);
    EXPECT_FLOAT_EQ(ZUIEquations::EaseOutBounce(1), 1);
}

TEST(ZUIEquationsTest, ElasticCurvesKeepTheirEndPointsAndEaseLinearlyWithoutAPeriod) {
    for (float magnitude : {0.5f, 0.9f, 1.0f, 1.5f}) {
        for (auto curve :
             {&ZUIEquations::EaseInElastic, &ZUIEquations::EaseOutElastic, &ZUIEquations::EaseInOutElastic}) {
            // The ends are compared exactly, so a motion finishes on its target with no rounding
            // residue, for magnitudes below, at and above 1.
            EXPECT_EQ(curve(0, magnitude), 0) << magnitude;
            EXPECT_EQ(curve(1, magnitude), 1) << magnitude;
        }
    }
    // An elasticity power of 1 or more leaves no period: no division by zero, a straight line.
    for (float magnitude : {1.0f, 1.5f}) {
        for (auto curve :
             {&ZUIEquations::EaseInElastic, &ZUIEquations::EaseOutElastic, &ZUIEquations::EaseInOutElastic}) {
            EXPECT_FLOAT_EQ(curve(0.3f, magnitude), 0.3f) << magnitude;
        }
    }
    EasingEquationsParameters noPeriod;
    noPeriod.easeOutElastic.elasticityPower = 1;
    EXPECT_TRUE(std::isfinite(ZUIEquations::GetEaseFloat(0.7f, MotionType::EaseOutElastic, noPeriod)));
}

TEST(ZUIEquationsTest, AnOddPowerKeepsTheSignOfANegativeBaseAndAbsRemovesIt) {
    EXPECT_FLOAT_EQ(ZUIEquations::EaseOut(0.5f, 3), 1 - 0.125f);  // 1 - |(-0.5)^3|
    EXPECT_FLOAT_EQ(ZUIEquations::EaseOut(0.5f, 2), 1 - 0.25f);
    // In the second half the base is 2 * 0.75 - 2 = -0.5, so the result is 0.5 + 0.5 * 0.875 =
    // 0.9375.
    EXPECT_FLOAT_EQ(ZUIEquations::EaseInOut(0.75f, 3), 0.5f + 0.5f * (1 - 0.125f));
    // EaseIn takes no absolute value, so a negative time keeps its sign under an odd power.
    EXPECT_FLOAT_EQ(ZUIEquations::EaseIn(-0.5f, 3), -0.125f);
    EasingEquationsParameters cubic;
    cubic.easeOut.easingPower = 3;
    EXPECT_FLOAT_EQ(ZUIEquations::GetEaseFloat(0.5f, MotionType::EaseOut, cubic), 0.875f);
}

TEST(ZUIEquationsTest, CustomCurveFollowsItsKeys) {
    // Flat tangents: an ease-in-out through the middle key.
    const AnimationCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}});
    EXPECT_FLOAT_EQ(ZUIEquations::Custom(0, curve), 0);
    EXPECT_FLOAT_EQ(ZUIEquations::Custom(0.5f, curve), 0.8f);
    // Halfway between the keys at 0 and 0.5, flat tangents give the mean of 0 and 0.8. The keys
    // were passed out of time order, so the curve has to sort them.
    EXPECT_FLOAT_EQ(ZUIEquations::Custom(0.25f, curve), 0.4f);
    EXPECT_FLOAT_EQ(ZUIEquations::Custom(2, curve), 1) << "flat past the last key";
    // A curve with no keys evaluates to 0.
    EXPECT_FLOAT_EQ(ZUIEquations::Custom(0.5f, AnimationCurve(std::vector<AnimationCurve::Key>{})), 0);
}
