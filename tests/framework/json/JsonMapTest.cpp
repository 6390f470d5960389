/*
 * Checks JsonMap as a map that remembers insertion order: iteration, lookup by key, replacement
 * and removal. Keys turns a map into its list of names so that order can be compared directly. The
 * larger test mixes removals, replacements and a re-added member, so lookup and order are both
 * checked after positions have shifted.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/json/JsonMap.h"

using namespace framework;

namespace {

std::vector<std::string> Keys(const JsonMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

TEST(JsonMapTest, MembersKeepTheirOrderAndAReplacedMemberItsPlace) {
    JsonMap map{{"b", 1}, {"a", 2}, {"c", 3}};
    map.Set("a", "replaced");
    map["d"] = 4;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(*map.At("a").GetIf<std::string>(), "replaced");
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(map.Find("b"), nullptr);
    EXPECT_THROW(map.At("b"), std::out_of_range);
    EXPECT_TRUE(map["new"].IsNull()) << "indexing adds a null member";
}

// Large maps look members up through an index; removing and re-adding must keep it right.
TEST(JsonMapTest, LargeMapFindsEveryMemberThroughAddsAndRemoves) {
    JsonMap map;
    for (int i = 0; i < 100; ++i) map.Set("k" + std::to_string(i), i);
    for (int i = 0; i < 100; i += 3) ASSERT_TRUE(map.Remove("k" + std::to_string(i)));
    map.Set("k50", "again");
    map.Set("k0", "back");
    // The 34 keys 0, 3, ... 99 are removed. k50 was still present and is only replaced, so k0
    // alone adds one, which leaves 67.
    EXPECT_EQ(map.Count(), 100u - 34u + 1u);
    // Starts at 1 because k0 was put back although 0 is a multiple of 3.
    for (int i = 1; i < 100; ++i) {
        const JsonValue* value = map.Find("k" + std::to_string(i));
        if (i % 3 == 0) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            if (i != 50) {
                EXPECT_EQ(*value->GetIf<std::int32_t>(), i);
            }
        }
    }
    EXPECT_EQ(*map.At("k50").GetIf<std::string>(), "again");
    // k0 came back as a new member and so stands last, not in its old first place.
    EXPECT_EQ(Keys(map).back(), "k0");
    while (map.Count() > 3) map.Remove(Keys(map).front());
    // k99 went with the multiples of 3, so k97 and k98 are the last ones ahead of k0.
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"k97", "k98", "k0"}));
    EXPECT_NE(map.Find("k98"), nullptr);
}

}  // namespace
