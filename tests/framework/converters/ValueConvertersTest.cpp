/*
 * Checks two value converters through the JSON text they produce or accept: one writes near-whole
 * doubles as integers, the other stores a bool as 1 or 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/files/LogCapture.h"
#include "engine/json/Json.h"
#include "framework/converters/BoolToIntJsonConverter.h"
#include "framework/converters/DoubleFormatConverter.h"

namespace {

using engine::Json;
using framework::BoolToIntJsonConverter;
using framework::DoubleFormatConverter;

TEST(DoubleFormatConverterTest, WholeDoublesAtTenDecimalsBecomeIntegers) {
    struct Row {
        const char* name;
        double value;
        const char* written;
    };
    // 3.00000000004 is 3 at ten decimals and loses its fraction, but 2.99999999999 stays although
    // it would round to 3. 3e9 is above the int32 limit of 2147483647, so it remains a double.
    const Row rows[] = {
        {"whole", 3.0, "3"},
        {"negative whole", -2.0, "-2"},
        {"whole at ten decimals", 3.00000000004, "3"},
        {"just below whole stays", 2.99999999999, "2.99999999999"},
        {"a fraction stays", 2.5, "2.5"},
        {"ties to even at the tenth decimal", 7.00000000005, "7"},
        {"past int32 stays a double", 3e9, "3e+09"},
        {"negative zero", -0.0, "0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Json::Dump(DoubleFormatConverter::WriteJson(row.value)), row.written) << row.name;
    }
    test::LogCapture log;
    // NaN compares unequal to every number, so it cannot pass as whole.
    EXPECT_EQ(Json::Dump(DoubleFormatConverter::WriteJson(std::numeric_limits<double>::quiet_NaN())), "null")
        << "not a number has no JSON token";
}

struct Switches {
    BoolToIntJsonConverter sound;
    // Starts as true so that the rows expecting false prove that the reader assigned the member.
    BoolToIntJsonConverter music = true;
    static constexpr std::tuple JsonMembers{
        engine::json::Member("sound", &Switches::sound),
        engine::json::Member("music", &Switches::music),
    };
};

TEST(BoolToIntJsonConverterTest, WritesOneOrZeroAndReadsOnlyNonZeroIntegersAndTheTextOneAsTrue) {
    Switches switches;
    switches.sound = true;
    switches.music = false;
    EXPECT_EQ(Json::Write(switches), R"({"sound":1,"music":0})");

    struct Row {
        const char* text;
        bool read;
    };
    // The JSON token type decides: 1 is true, yet 1.0 and the literal true are not integers and
    // give false. Among texts just "1" counts, so "01" is false.
    const Row rows[] = {
        {"1", true},         {"-3", true},    {"0", false},   {"\"1\"", true}, {"\"01\"", false},
        {"\"true\"", false}, {"true", false}, {"1.0", false}, {"null", false}, {"[1]", false},
    };
    for (const auto& row : rows) {
        // Each row's text is placed as a raw token, so its quotes are part of the JSON.
        const auto read = Json::Read<Switches>(std::string(R"({"music": )") + row.text + "}");
        EXPECT_EQ(static_cast<bool>(read.music), row.read) << row.text;
    }
}

}  // namespace
