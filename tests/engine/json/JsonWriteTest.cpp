/*
 * Checks the exact text the writer gives in its two styles. Default keeps null members and the
 * decimal point of a double; Cache drops null members and shortens doubles that are whole or
 * barely above it in size. Most tests send a single value through WriteValue, which wraps it in a
 * Box, and some read the text back to show that nothing was lost. Numbers JSON cannot hold and
 * broken UTF-8 are replaced, not refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;
using engine::LogType;
namespace json = engine::json;
using json::Style;

struct Stats {
    std::string name = "x";
    std::optional<int> best;
    double average = 3.0;
    float speed = 1.0f;
    std::vector<std::optional<int>> history;

    static constexpr std::tuple JsonMembers{
        json::Member("name", &Stats::name),       json::Member("best", &Stats::best),
        json::Member("average", &Stats::average), json::Member("speed", &Stats::speed),
        json::Member("history", &Stats::history),
    };
};

template <class T>
struct Box {
    T value{};
    static constexpr std::tuple JsonMembers{
        json::Member("value", &Box::value),
    };
};

template <class T>
std::string WriteValue(T value, Style style) {
    // The value is always a member here, so in Cache style one that turns into null leaves the
    // object empty.
    return Json::Write(Box<T>{value}, style);
}

TEST(JsonWriteTest, TheDefaultWriterKeepsDeclarationOrderNullsAndDoubleDots) {
    Stats stats;
    // The null in the list sets the two styles apart from each other: members can be dropped, but
    // elements keep their places.
    stats.history = {1, std::nullopt};
    EXPECT_EQ(Json::Write(stats), R"({"name":"x","best":null,"average":3.0,"speed":1.0,"history":[1,null]})");
    EXPECT_EQ(Json::Write(stats, Style::Default, 2),
              "{\n  \"name\": \"x\",\n  \"best\": null,\n  \"average\": 3.0,\n  \"speed\": 1.0,\n"
              "  \"history\": [\n    1,\n    null\n  ]\n}");
}

TEST(JsonWriteTest, TheCacheWriterOmitsNullMembersAndWritesNearlyWholeDoublesAsInts) {
    Stats stats;
    // Only 4e-11 above 3, so Cache writes 3, while speed is a float and keeps its 1.0.
    stats.average = 3.00000000004;
    stats.history = {std::nullopt};
    EXPECT_EQ(Json::Write(stats, Style::Cache), R"({"name":"x","average":3,"speed":1.0,"history":[null]})")
        << "only members are omitted; a float stays as written";
}

TEST(JsonWriteTest, CacheWriterDoubleRows) {
    struct Row {
        double value;
        const char* cache;
        const char* standard;
    };
    // Cache cuts the fraction off and uses the integer when what it cut is tiny: 4e-11 is, 1e-10
    // is not. Nothing is rounded up, so 2.99999999999 would be cut to 2 and is written in full
    // instead. Negative values mirror this. The integer must also fit 32 bits, which is why
    // 2147483647.0 loses its point and 2147483648.0 keeps it.
    const Row rows[] = {
        {3.00000000004, "3", "3.00000000004"},
        {2.99999999999, "2.99999999999", "2.99999999999"},
        {-3.00000000004, "-3", "-3.00000000004"},
        {-2.99999999999, "-2.99999999999", "-2.99999999999"},
        {5.0, "5", "5.0"},
        {0.0, "0", "0.0"},
        {1e-11, "0", "1e-11"},
        {0.5, "0.5", "0.5"},
        {3.0000000001, "3.0000000001", "3.0000000001"},
        {2147483647.0, "2147483647", "2147483647.0"},
        {-2147483648.0, "-2147483648", "-2147483648.0"},
        {2147483648.0, "2147483648.0", "2147483648.0"},
        {1e20, "1e+20", "1e+20"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WriteValue(row.value, Style::Cache), std::string(R"({"value":)") + row.cache + "}")
            << row.cache;
        EXPECT_EQ(WriteValue(row.value, Style::Default), std::string(R"({"value":)") + row.standard + "}")
            << row.standard;
        // Only Default text is read back for equality, since Cache gives up the tiny fraction.
        EXPECT_EQ(Json::Read<Box<double>>(WriteValue(row.value, Style::Default)).value, row.value)
            << row.standard;
    }
}

TEST(JsonWriteTest, AFloatIsWrittenAsItsShortestRoundTripText) {
    struct Row {
        float value;
        const char* text;
    };
    // The text has just enough digits to find the same float again. Going through a double would
    // write 0.1f as 0.10000000149011612.
    const Row rows[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {3.0f, "3.0"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-2.5e-5f, "-2.5e-05"},
    };
    for (const auto& row : rows) {
        // Both styles must agree: the shortening in Cache is for doubles, so 3.0f stays "3.0"
        // there too.
        for (Style style : {Style::Default, Style::Cache}) {
            std::string text = WriteValue(row.value, style);
            EXPECT_EQ(text, std::string(R"({"value":)") + row.text + "}") << row.text;
            EXPECT_EQ(Json::Read<Box<float>>(text).value, row.value) << row.text;
        }
    }
}

TEST(JsonWriteTest, ANonFiniteNumberIsWrittenAsNullWithAWarning) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    test::LogCapture log;
    EXPECT_EQ(WriteValue(nan, Style::Default), R"({"value":null})");
    EXPECT_EQ(WriteValue(-infinity, Style::Default), R"({"value":null})");
    EXPECT_EQ(WriteValue(static_cast<float>(infinity), Style::Default), R"({"value":null})");
    EXPECT_EQ(WriteValue(nan, Style::Cache), "{}") << "null, and so omitted";
    EXPECT_EQ(Json::Dump(json::Value::array({infinity})), "[null]") << "a document built by hand too";
    // Each of the five writes above warns once, including the one whose member is then left out.
    EXPECT_EQ(log.Count(LogType::Warning, "non-finite"), 5);
}

TEST(JsonWriteTest, TextIsEscapedAndInvalidUtf8Replaced) {
    // Quotes, backslashes and control characters below 0x20 are escaped; the slash, 0x7F and the
    // valid two-byte character go out as they are.
    EXPECT_EQ(WriteValue<std::string>("q\"b\\s/\n\t\x01\x7F\xC3\xA9", Style::Default),
              "{\"value\":\"q\\\"b\\\\s/\\n\\t\\u0001\x7F\xC3\xA9\"}");
    // The literal is split because \xFFb would be taken as one longer hex escape.
    EXPECT_EQ(WriteValue<std::string>("a\xFF"
                                      "b",
                                      Style::Default),
              "{\"value\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(JsonWriteTest, HashMapsAreWrittenInKeyOrder) {
    std::unordered_map<std::string, int> counts;
    // The right side is evaluated before the key is inserted, so pear gets 0, apple 1 and so on up
    // to cherry with 4. The values thus record insertion order, and the expected text shows that
    // output follows the keys.
    for (const char* key : {"pear", "apple", "fig", "banana", "cherry"})
        counts[key] = static_cast<int>(counts.size());
    EXPECT_EQ(WriteValue(counts, Style::Default),
              R"({"value":{"apple":1,"banana":3,"cherry":4,"fig":2,"pear":0}})");
    // Integer keys are ordered as numbers: as text, "10" would come before "2".
    std::unordered_map<int, bool> flags{{10, true}, {-3, false}, {2, true}};
    EXPECT_EQ(WriteValue(flags, Style::Default), R"({"value":{"-3":false,"2":true,"10":true}})");
}

}  // namespace
