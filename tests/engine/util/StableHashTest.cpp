/*
 * Pins the results of a 32-bit text hash and a lenient UTF-8 to UTF-16 decoder in tables of fixed
 * cases. The hash starts at 23 and takes hash * 31 + unit for each UTF-16 unit, not each byte, so
 * the UTF-8 and UTF-16 forms of one text must agree.
 */
#include <gtest/gtest.h>

#include "engine/util/StableHash.h"
#include "engine/util/Utf16.h"

namespace engine {
namespace {

TEST(StableHashTest, KnownTexts) {
    struct Row {
        const char* name;
        std::string_view text;
        std::int32_t expected;
    };
    // Results wrap at 32 bits and are read as signed: "202503" sums to 21889913243, and taking off
    // 5 * 2^32 leaves 415076763.
    const Row rows[] = {
        {"empty is the start value", "", 23},
        {"one unit", "a", 23 * 31 + 'a'},
        {"date key", "202503", 415076763},
        {"wraps negative", "daily-2025-03-05", -1960693618},
        {"two-byte UTF-8 is one unit", "\xC3\xA9", 23 * 31 + 0xE9},
        {"non-BMP is a surrogate pair", "\xF0\x9F\x98\x80", (23 * 31 + 0xD83D) * 31 + 0xDE00},
        {"long text wraps many times", "Quadrelle level 1234 with a long tail to wrap", -1898877248},
    };
    for (const auto& row : rows) EXPECT_EQ(StableHash::Of(row.text), row.expected) << row.name;
}

TEST(StableHashTest, Utf8AndUtf16InputsAgree) {
    EXPECT_EQ(StableHash::Of("w\xC3\xB6rd \xF0\x9F\x98\x80"), StableHash::Of(u"w\u00F6rd \U0001F600"));
}

TEST(Utf16Test, ConvertsAndCountsUnits) {
    struct Row {
        const char* name;
        std::string_view utf8;
        std::u16string expected;
    };
    // Malformed input yields one U+FFFD per bad byte, so E2 82 gives two and ED A0 80 three. The
    // literal is split before b because b is a hex digit and would extend the \x80 escape.
    const Row rows[] = {
        {"ascii", "abc", u"abc"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"stray continuation byte",
         "a\x80"
         "b",
         u"a\uFFFD"
         u"b"},
        {"truncated sequence at end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Utf16::FromUtf8(row.utf8), row.expected) << row.name;
        EXPECT_EQ(Utf16::Length(row.utf8), row.expected.size()) << row.name;
    }
}

}  // namespace
}  // namespace engine
