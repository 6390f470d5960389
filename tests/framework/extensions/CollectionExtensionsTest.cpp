/*
 * Checks the shuffle and random-pick helpers for lists and dictionaries; no engine is needed. A
 * shuffle with a fixed seed can be repeated, so its result is compared with one drawn from a
 * generator of the same seed. Random picks draw from the shared engine::Randomness instead, so the
 * tests seed that first and the fixture resets it afterwards, which keeps one test's seed out of
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Value.h"
#include "engine/util/Randomness.h"
#include "framework/extensions/DictionaryExtensions.h"
#include "framework/extensions/ListExtensions.h"

namespace {

using framework::DictionaryExtensions;
using framework::ListExtensions;

class CollectionExtensionsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Randomness::Reset(); }
};

TEST_F(CollectionExtensionsTest, AListShuffleMovesEveryElement) {
    for (std::int32_t seed = 0; seed < 200; ++seed) {
        std::vector<int> two{1, 2};
        ListExtensions::Shuffle(two, seed);
        // Only the swap moves both of two elements, so the result is the same for each seed.
        EXPECT_EQ(two, (std::vector<int>{2, 1})) << seed;
        for (int n : {3, 4, 7, 20}) {
            std::vector<int> list(static_cast<std::size_t>(n));
            // Filled with 0 to n - 1, so a value equal to its index gives away an element that
            // stayed in place.
            std::iota(list.begin(), list.end(), 0);
            ListExtensions::Shuffle(list, seed);
            for (int i = 0; i < n; ++i)
                ASSERT_NE(list[static_cast<std::size_t>(i)], i) << "seed " << seed << " n " << n;
            EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>(list).begin()));
        }
    }
    // A single element has nowhere to go, so the rule that each one moves starts at two.
    std::vector<int> one{5}, none;
    ListExtensions::Shuffle(one, 3);
    ListExtensions::Shuffle(none, 3);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(CollectionExtensionsTest, ASeedGivesTheSameShuffleEveryTime) {
    std::vector<std::string> first{"a", "b", "c", "d", "e"}, second = first;
    ListExtensions::Shuffle(first, 20250305);
    // Passing a seed must draw exactly as passing a generator built from that seed.
    engine::SeededRandom random(20250305);
    ListExtensions::Shuffle(second, random);
    EXPECT_EQ(first, second);
    std::vector<std::string> clock{"a", "b", "c"};
    // With -1 only the contents are checked, since no particular order is expected.
    ListExtensions::Shuffle(clock, -1);
    EXPECT_TRUE(
        std::is_permutation(clock.begin(), clock.end(), std::vector<std::string>{"a", "b", "c"}.begin()));
}

TEST_F(CollectionExtensionsTest, RandomElementsAreDistinctAndAskingForTooManyIsAnArgumentError) {
    engine::Randomness::Seed(7);
    // Seven elements but four distinct values, 4, 8, 15 and 16, so four is the most that can be
    // asked for.
    const std::vector<int> source{4, 4, 8, 15, 15, 15, 16};
    for (int round = 0; round < 50; ++round) {
        const auto picked = ListExtensions::GetRandomElements(source, 4);
        ASSERT_EQ(picked.size(), 4u);
        // Picks come in random order, so a sorted copy is compared.
        std::vector<int> sorted = picked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{4, 8, 15, 16})) << "every distinct element once";
    }
    EXPECT_EQ(source, (std::vector<int>{4, 4, 8, 15, 15, 15, 16})) << "the source is unchanged";
    EXPECT_TRUE(ListExtensions::GetRandomElements(source, 0).empty());
    EXPECT_THROW(ListExtensions::GetRandomElements(source, 5), std::invalid_argument);
    EXPECT_THROW(ListExtensions::GetRandomElements(std::vector<int>{}, 1), std::invalid_argument);

    engine::Randomness::Seed(11);
    const auto once = ListExtensions::GetRandomElements(source, 3);
    engine::Randomness::Seed(11);
    EXPECT_EQ(ListExtensions::GetRandomElements(source, 3), once) << "drawn from the shared generator";
}

using OrderedMap = nlohmann::ordered_map<std::string, int>;

TEST_F(CollectionExtensionsTest, ADictionaryShuffleIsANewMapInDrawOrder) {
    // An ordered map iterates in insertion order, which is what makes the order of the result
    // something to test.
    const OrderedMap source{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
    const OrderedMap shuffled = DictionaryExtensions::Shuffle(source, 42);
    ASSERT_EQ(shuffled.size(), source.size());
    for (const auto& [key, value] : source) EXPECT_EQ(shuffled.at(key), value) << key;
    EXPECT_EQ(source.begin()->first, "a") << "the source is unchanged";

    // The same draws, sorted by hand.
    engine::SeededRandom random(42);
    std::vector<std::pair<std::int32_t, std::string>> draws;
    // One draw per entry in source order; drawing in another order would pair the keys with other
    // numbers.
    for (const auto& [key, value] : source) draws.emplace_back(random.Next(), key);
    // Draws of 9, 2 and 5 for a, b and c would give b, c, a. The sort is stable so that equal
    // draws keep the source order.
    std::stable_sort(draws.begin(), draws.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<std::string> expected, got;
    for (const auto& draw : draws) expected.push_back(draw.second);
    for (const auto& entry : shuffled) got.push_back(entry.first);
    EXPECT_EQ(got, expected);
}

}  // namespace
