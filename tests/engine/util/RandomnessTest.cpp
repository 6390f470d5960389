/*
 * Checks the shared random source behind Randomness, and Guid creation and parsing. Seeding makes
 * the shared source follow a SeededRandom with the same seed; Reset returns it to unpredictable
 * values. Because that source is static state, the fixture resets it after each test. The bounds
 * and distribution tests seed it first, so their outcome does not vary between runs.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/util/Guid.h"
#include "engine/util/Randomness.h"
#include "engine/util/SeededRandom.h"

namespace engine {
namespace {

// Drops the seed after each test, so a test that expects unseeded keys does not inherit a
// repeatable sequence.
class RandomnessTest : public ::testing::Test {
protected:
    void TearDown() override { Randomness::Reset(); }
};

TEST_F(RandomnessTest, SeedMakesTheSharedSourceRepeatable) {
    Randomness::Seed(20250305);
    EXPECT_EQ(Randomness::CurrentSeed(), 20250305);
    // The same first draw that SeededRandomTest expects from Next(100, 2000) with this seed.
    EXPECT_EQ(Randomness::Range(100, 2000), 1388);
    std::vector<double> first;
    Randomness::Seed(5);
    for (int i = 0; i < 50; ++i) first.push_back(Randomness::Value());
    Randomness::Seed(5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Randomness::Value(), first[i]) << "draw " << i;
}

// Range and Next must also use up the same number of draws per call, or the two sequences would
// drift apart after the first.
TEST_F(RandomnessTest, SharedRangesFollowTheSeededSource) {
    Randomness::Seed(77);
    SeededRandom same(77);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Randomness::Range(-10, 10), same.Next(-10, 10));
}

TEST_F(RandomnessTest, RangesStayInBounds) {
    Randomness::Seed(1);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        // The int overload leaves out its upper end, so 3 is the highest result. The float
        // overload below may return its upper bound and accepts bounds in reverse order.
        const int r = Randomness::Range(0, 4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        sawMin |= r == 0;
        sawTop |= r == 3;
        const float f = Randomness::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const float reversed = Randomness::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(Randomness::Range(5, 5), 5);
    // Reversed int bounds give the first argument, whereas SeededRandom::Next throws for them.
    EXPECT_EQ(Randomness::Range(5, 2), 5);
    EXPECT_EQ(Randomness::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomnessTest, PointsFallInsideTheUnitCircleAndFillIt) {
    Randomness::Seed(3);
    int quadrants[4] = {};
    int outer = 0;
    const int n = 8000;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = Randomness::InsideUnitCircle();
        // The small margin absorbs float rounding for points on the rim.
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
        // The signs of x and y choose an index from 0 to 3. Each quadrant should get about 2000 of
        // the 8000 points, give or take 400.
        ++quadrants[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
        // Compares squares: 0.25 is radius 0.5 squared.
        outer += p.x * p.x + p.y * p.y > 0.25f ? 1 : 0;
    }
    for (int q : quadrants) EXPECT_NEAR(q, n / 4, n / 20);
    // Uniform over the area: three quarters lie outside radius 0.5.
    EXPECT_NEAR(outer, n * 3 / 4, n / 20);
}

TEST_F(RandomnessTest, KeysAreRandomUnseededAndRepeatableSeeded) {
    EXPECT_NE(Randomness::Key128(), Randomness::Key128());
    Randomness::Seed(9);
    const auto seeded = Randomness::Key128();
    Randomness::Seed(9);
    EXPECT_EQ(Randomness::Key128(), seeded);
    // The second key after seeding differs from the first, so drawing a key advances the source.
    EXPECT_NE(Randomness::Key128(), seeded);
}

TEST_F(RandomnessTest, ResetGoesBackToAnUnseededSource) {
    Randomness::Seed(9);
    const auto seeded = Randomness::Key128();
    Randomness::Reset();
    // Seeds again without drawing. If the next Reset did nothing, the key below would equal the
    // stored one exactly.
    Randomness::Seed(9);
    Randomness::Reset();
    // Back on system entropy: the seeded key does not come again.
    EXPECT_NE(Randomness::Key128(), seeded);
}

TEST(GuidTest, NewGuidsAreVersionFourLowerCaseAndDistinct) {
    // The third group starts with the version digit 4. The fourth starts with 8, 9, a or b, whose
    // top two bits are 10, the variant mark.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        EXPECT_TRUE(std::regex_match(text, shape)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidTest, TextRoundTrip) {
    // The bytes appear in the text in array order, with no swapping in the first three groups.
    const std::array<std::uint8_t, 16> bytes = {0x0f, 0x8f, 0xad, 0x5b, 0xd9, 0xcb, 0x46, 0x9f,
                                                0xa1, 0x65, 0x70, 0x86, 0x77, 0x28, 0x95, 0x0e};
    const Guid guid(bytes);
    EXPECT_EQ(guid.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E"), guid);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    // Among these are a text one digit short, one of the right length with a hyphen missing, and
    // one with a letter that is not hexadecimal.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb-469f-a165-70867728950e0",
                            "0f8fad5b-d9cb-469f-a165-70867728950g"})
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
}

}  // namespace
}  // namespace engine
