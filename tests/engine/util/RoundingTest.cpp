/*
 * Checks rounding where ties go to the even neighbour, to whole numbers, to a number of decimals
 * and to int. Expected values are compared exactly, so the rows show which side of a tie a double
 * really falls on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/util/Rounding.h"

namespace engine {
namespace {

TEST(RoundingTest, HalfEvenToWholeNumbers) {
    struct Row {
        double value;
        double expected;
    };
    // The row for -0.5 also accepts negative zero, which compares equal to 0. The last value is
    // 2^52 + 1, where doubles have no fraction left; adding 0.5 and rounding down would turn it
    // into the next even number.
    const Row rows[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-0.5, 0},
                        {-1.5, -2},
                        {-2.5, -2},
                        {2.4999, 2},
                        {2.5000001, 3},
                        {-2.5000001, -3},
                        {7.0, 7},
                        {0.0, 0},
                        {4503599627370497.0, 4503599627370497.0}};
    for (const auto& row : rows) EXPECT_EQ(Rounding::HalfEven(row.value), row.expected) << row.value;
    // NaN never equals itself, so it cannot be a table row.
    EXPECT_TRUE(std::isnan(Rounding::HalfEven(std::nan(""))));
}

TEST(RoundingTest, HalfEvenToDecimalsScalesFirst) {
    struct Row {
        double value;
        int decimals;
        double expected;
    };
    const Row rows[] = {
        {0.125, 2, 0.12},  // exact tie, even below
        {0.375, 2, 0.38},  // exact tie, even above
        {2.675, 2, 2.68},  // 2.675 * 100 is exactly 267.5 in doubles
        {2.345, 2, 2.35},  // 2.345 * 100 lands just above 234.5
        {1.005, 2, 1.0},   // 1.005 * 100 lands just below 100.5
        {-0.285, 2, -0.28},  {1234.5678, 3, 1234.568},
        {12345.5, 0, 12346}, {1e17 + 16, 3, 1e17 + 16},  // past the scaling range: unchanged
    };
    for (const auto& row : rows)
        EXPECT_EQ(Rounding::HalfEven(row.value, row.decimals), row.expected)
            << row.value << " to " << row.decimals;
    // 16 and -1 decimals are refused even though the value itself is harmless.
    EXPECT_THROW(Rounding::HalfEven(1.0, 16), std::out_of_range);
    EXPECT_THROW(Rounding::HalfEven(1.0, -1), std::out_of_range);
}

TEST(RoundingTest, HalfEvenToIntSaturates) {
    EXPECT_EQ(Rounding::HalfEvenToInt(2.5), 2);
    EXPECT_EQ(Rounding::HalfEvenToInt(-3.5), -4);
    // A tie just below INT_MAX: the even neighbour 2147483646 still fits, so nothing is clamped.
    EXPECT_EQ(Rounding::HalfEvenToInt(2147483646.5), 2147483646);
    // Converting a double outside the int range is undefined in C++, so the limits have to be
    // applied before the cast.
    EXPECT_EQ(Rounding::HalfEvenToInt(3e9), INT_MAX);
    EXPECT_EQ(Rounding::HalfEvenToInt(-3e9), INT_MIN);
    EXPECT_EQ(Rounding::HalfEvenToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace engine
