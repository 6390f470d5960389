/*
 * Pins SeededRandom to exact sequences and checks the limits of its draws. Some tests compare with
 * fixed numbers, so a change to the seeding or to the order of draws shows at once. Others run
 * generators with equal seeds side by side, which works only while both sides use the same number
 * of draws per call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/util/SeededRandom.h"

namespace engine {
namespace {

// Each seed gets a new generator, because the expected value is its first draw.
TEST(SeededRandomTest, DailyFixturesDrawTheirKnownValues) {
    struct Row {
        std::int32_t seed;
        std::int32_t expected;
    };
    const Row rows[] = {{20250101, 296}, {20250305, 1388}, {20250615, 1297}};
    for (const auto& row : rows) {
        SeededRandom random(row.seed);
        EXPECT_EQ(random.Next(100, 2000), row.expected) << "seed " << row.seed;
    }
}

TEST(SeededRandomTest, SeedZeroGivesThePublishedFirstDraws) {
    // The widely published opening of this subtractive generator for seed 0.
    SeededRandom random(0);
    const std::vector<std::int32_t> expected = {1559595546, 1755192844, 1649316166, 1198642031, 442452829};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(random.Next(), expected[i]) << "draw " << i;
}

// Returns the first count raw samples of a fresh generator, so two seeds can be compared as whole
// sequences.
std::vector<std::int32_t> Draws(std::int32_t seed, int count) {
    SeededRandom random(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Next());
    return out;
}

TEST(SeededRandomTest, SeedsOfEqualMagnitudeGiveTheSameSequence) {
    // Only |seed| enters the state; INT32_MIN has no magnitude in int32 and counts as INT32_MAX.
    EXPECT_EQ(Draws(12345, 200), Draws(-12345, 200));
    EXPECT_EQ(Draws(INT32_MIN, 200), Draws(INT32_MAX, 200));
    // Neighbouring seeds must not share a sequence; otherwise the equalities above would prove
    // nothing.
    EXPECT_NE(Draws(12345, 200), Draws(12346, 200));
}

TEST(SeededRandomTest, ExtremeSeedsStayInRangeThroughTheStateWrap) {
    // Large magnitudes make the seeding subtractions wrap; every draw must still be a valid sample.
    for (std::int32_t seed : {INT32_MIN, INT32_MIN + 1, INT32_MAX, 0, 161803398, -161803398}) {
        SeededRandom random(seed);
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t r = random.Next();
            ASSERT_GE(r, 0) << "seed " << seed;
            // Modulus itself is excluded, which keeps the scaled sample of NextDouble below 1.
            ASSERT_LT(r, SeededRandom::Modulus) << "seed " << seed;
        }
    }
}

TEST(SeededRandomTest, DrawsStayInsideTheirRanges) {
    // One generator serves the three kinds of draw in turn, so each is tested on a mixed sequence.
    SeededRandom random(7);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const int below = random.Next(10);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 10);
        const int ranged = random.Next(-3, 3);
        ASSERT_GE(ranged, -3);
        ASSERT_LT(ranged, 3);
        sawMin |= ranged == -3;
        // The upper bound 3 is excluded, which makes 2 the highest result.
        sawTop |= ranged == 2;
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawMin && sawTop) << "both ends of [-3, 3) should come up in 20000 draws";
}

TEST(SeededRandomTest, RangeWiderThanInt32StaysInside) {
    SeededRandom random(99);
    for (int i = 0; i < 5000; ++i) {
        // The width is 2^32 - 1, too large for int32, so it has to be computed in a wider type.
        // Only the upper end is checked, since no int32 lies below INT32_MIN.
        const std::int32_t r = random.Next(INT32_MIN, INT32_MAX);
        ASSERT_LT(r, INT32_MAX);
    }
}

TEST(SeededRandomTest, RangesFollowTheScaledSample) {
    // below(n) and [a, b) are the same sample scaled, so they agree draw for draw.
    SeededRandom a(424242), b(424242), c(424242);
    for (int i = 0; i < 1000; ++i) {
        const double u = a.NextDouble();
        const int below = b.Next(1000);
        const int ranged = c.Next(-500, 500);
        EXPECT_EQ(below, static_cast<int>(u * 1000));
        EXPECT_EQ(ranged, below - 500);
    }
}

TEST(SeededRandomTest, EmptyRangesGiveTheirStartAndBadRangesThrow) {
    SeededRandom random(1);
    // A width of zero is allowed and returns the start; only a negative bound or a minimum above
    // the maximum throws.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(6, 5), std::invalid_argument);
}

TEST(SeededRandomTest, BytesAreDrawsModulo256) {
    // The second generator supplies the raw samples. Each byte takes one whole draw, so the 64
    // bytes match 64 calls of Next in order.
    SeededRandom bytes(31337), raw(31337);
    std::uint8_t buffer[64];
    bytes.NextBytes(buffer);
    for (auto b : buffer) EXPECT_EQ(b, raw.Next() % 256);
}

}  // namespace
}  // namespace engine
