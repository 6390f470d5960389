/*
 * Checks each easing curve against values worked out by hand. The main table gives the value at
 * the start, the middle and the end, and a second one covers the quarter points of the InOut
 * curves. Both feed Evaluate and allow an error of one millionth.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

// Used by both tables. In the quarter table atHalf holds the value at 0.25, and atStart and atEnd
// are zeros that nothing reads.
struct CurveRow {
    const char* name;
    Ease ease;
    // Not limited to 0 to 1: the Back and Elastic curves go below 0 or above 1 at the middle, so
    // Evaluate must not clamp its result. In each family the Out value at the middle is one minus
    // the In value, such as 0.75 and 0.25 for Quad.
    float atStart, atHalf, atEnd;
};

// Worked by hand from each curve's formula; Back uses s = 1.70158 (InOut: s x 1.525), Elastic
// a period of 0.3 (InOut 0.45) with amplitude 1, Bounce the usual 7.5625 / 2.75 parabolas.
const CurveRow Curves[] = {
    {"Linear", Ease::Linear, 0, 0.5f, 1},
    {"InSine", Ease::InSine, 0, 0.29289322f, 1},    // 1 - cos(pi/4)
    {"OutSine", Ease::OutSine, 0, 0.70710678f, 1},  // sin(pi/4)
    {"InOutSine", Ease::InOutSine, 0, 0.5f, 1},
    {"InQuad", Ease::InQuad, 0, 0.25f, 1},
    {"OutQuad", Ease::OutQuad, 0, 0.75f, 1},
    {"InOutQuad", Ease::InOutQuad, 0, 0.5f, 1},
    {"InCubic", Ease::InCubic, 0, 0.125f, 1},
    {"OutCubic", Ease::OutCubic, 0, 0.875f, 1},
    {"InOutCubic", Ease::InOutCubic, 0, 0.5f, 1},
    {"InQuart", Ease::InQuart, 0, 0.0625f, 1},
    {"OutQuart", Ease::OutQuart, 0, 0.9375f, 1},
    {"InOutQuart", Ease::InOutQuart, 0, 0.5f, 1},
    {"InQuint", Ease::InQuint, 0, 0.03125f, 1},
    {"OutQuint", Ease::OutQuint, 0, 0.96875f, 1},
    {"InOutQuint", Ease::InOutQuint, 0, 0.5f, 1},
    {"InExpo", Ease::InExpo, 0, 0.03125f, 1},    // 2^-5
    {"OutExpo", Ease::OutExpo, 0, 0.96875f, 1},  // 1 - 2^-5
    {"InOutExpo", Ease::InOutExpo, 0, 0.5f, 1},
    {"InCirc", Ease::InCirc, 0, 0.13397460f, 1},    // 1 - sqrt(3)/2
    {"OutCirc", Ease::OutCirc, 0, 0.86602540f, 1},  // sqrt(3)/2
    {"InOutCirc", Ease::InOutCirc, 0, 0.5f, 1},
    {"InBack", Ease::InBack, 0, -0.0876975f, 1},  // 2.70158/8 - 1.70158/4
    {"OutBack", Ease::OutBack, 0, 1.0876975f, 1},
    {"InOutBack", Ease::InOutBack, 0, 0.5f, 1},
    {"InElastic", Ease::InElastic, 0, -0.015625f, 1},   // -2^-5 sin(pi/6)
    {"OutElastic", Ease::OutElastic, 0, 1.015625f, 1},  // 1 + 2^-5 sin(5pi/6)
    {"InOutElastic", Ease::InOutElastic, 0, 0.5f, 1},   // 1 + sin(-pi/2)/2
    {"InBounce", Ease::InBounce, 0, 0.234375f, 1},
    {"OutBounce", Ease::OutBounce, 0, 0.765625f, 1},  // 7.5625 (1/22)^2 + 0.75
    {"InOutBounce", Ease::InOutBounce, 0, 0.5f, 1},
};

TEST(EaseTest, EveryCurveHitsItsHandWorkedValuesAtStartMiddleAndEnd) {
    for (const CurveRow& row : Curves) {
        // Adds the curve's name to a failure message, since the checks below are the same for each
        // row.
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Evaluate(row.ease, 0.0f), row.atStart, 1e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 0.5f), row.atHalf, 1e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 1.0f), row.atEnd, 1e-6f);
    }
    // Every curve is in the table.
    EXPECT_EQ(std::size(Curves), static_cast<std::size_t>(Ease::InOutBounce) + 1);
}

// Every InOut curve meets 0.5 at the middle, so the first half needs its own check.
TEST(EaseTest, InOutCurvesRunTheirOwnFirstHalf) {
    // Apart from Back and Elastic, whose constants differ for InOut, each value is half of the In
    // curve's middle value: InCubic gives 0.125 there, so InOutCubic gives 0.0625 here.
    const CurveRow quarters[] = {
        {"InOutSine", Ease::InOutSine, 0, 0.14644661f, 0},  // (1 - cos(pi/4)) / 2
        {"InOutQuad", Ease::InOutQuad, 0, 0.125f, 0},
        {"InOutCubic", Ease::InOutCubic, 0, 0.0625f, 0},
        {"InOutQuart", Ease::InOutQuart, 0, 0.03125f, 0},
        {"InOutQuint", Ease::InOutQuint, 0, 0.015625f, 0},
        {"InOutExpo", Ease::InOutExpo, 0, 0.015625f, 0},          // 2^-5 / 2
        {"InOutCirc", Ease::InOutCirc, 0, 0.06698730f, 0},        // (1 - sqrt(3)/2) / 2
        {"InOutBack", Ease::InOutBack, 0, -0.09968184f, 0},       // 0.25 (3.5949095 x 0.5 - 2.5949095) / 2
        {"InOutElastic", Ease::InOutElastic, 0, 0.01196944f, 0},  // sin(130 degrees) / 64
        {"InOutBounce", Ease::InOutBounce, 0, 0.1171875f, 0},     // (1 - 0.765625) / 2
    };
    for (const CurveRow& row : quarters) {
        SCOPED_TRACE(row.name);
        // For InOutQuad this expects 0.125 at a quarter and, by the mirror check, 0.875 at three
        // quarters.
        EXPECT_NEAR(Evaluate(row.ease, 0.25f), row.atHalf, 1e-6f);
        // Mirrored about the middle.
        EXPECT_NEAR(Evaluate(row.ease, 0.75f), 1 - row.atHalf, 1e-6f);
    }
}

}  // namespace
