/*
 * Checks the step from text to document: which texts are refused and where, how deep nesting may
 * go, what becomes of broken UTF-8, and what a parsed document preserves when dumped again. Errors
 * are compared by kind and position, since callers can tell a syntax error from a depth error by
 * its kind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/LogCapture.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;
using engine::JsonError;
using engine::LogType;

TEST(JsonParseTest, MalformedTextIsATypedErrorWithItsPosition) {
    struct Row {
        const char* name;
        std::string text;
        std::size_t position, line, column;
    };
    const Row rows[] = {
        {"empty", "", 0, 1, 1},
        {"bad literal", R"({"a": tru})", 9, 1, 10},
        {"trailing comma", R"({"a": 1,})", 8, 1, 9},
        {"cut short", "[1, 2", 5, 1, 6},
        {"second line", "[1,\n  x]", 6, 2, 3},
        {"unterminated text", "[\"abc", 5, 1, 6},
        {"control character in text", "[\"a\tb\"]", 3, 1, 4},
        {"lone surrogate escape", R"(["\ud800"])", 8, 1, 9},
        {"number too large", "[1e400]", 5, 1, 6},
        {"trailing garbage", "{} {}", 3, 1, 4},
        {"comment", "[1] // no", 4, 1, 5},
    };
    for (const auto& row : rows) {
        try {
            Json::Parse(row.text);
            ADD_FAILURE() << row.name << " was parsed";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Syntax) << row.name;
            EXPECT_EQ(error.Position(), row.position) << row.name << ": " << error.what();
            EXPECT_EQ(error.Line(), row.line) << row.name;
            EXPECT_EQ(error.Column(), row.column) << row.name;
            EXPECT_NE(std::string(error.what()).find("line " + std::to_string(row.line)), std::string::npos);
        }
    }
}

TEST(JsonParseTest, NestingIsLimitedTo512Levels) {
    auto nested = [](int depth, char open, char close) {
        std::string text;
        // An object level adds the five characters {"k": and an array level adds one, which fixes
        // the offsets expected below.
        for (int i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
        text += "0";
        text += std::string(static_cast<std::size_t>(depth), close);
        return text;
    };
    EXPECT_NO_THROW(Json::Parse(nested(512, '[', ']')));
    EXPECT_NO_THROW(Json::Parse(nested(512, '{', '}')));
    struct Row {
        const char* name;
        std::string text;
        std::size_t position;
    };
    // The error points at the bracket that opens level 513: offset 512 for arrays and 512 * 5 for
    // objects. In the last row the prefix is 12 characters long and its own bracket is level 1, so
    // the 512th bracket after it, at 12 + 511, is the one too many. The eight brackets inside the
    // text add no level.
    const Row rows[] = {
        {"arrays", nested(513, '[', ']'), 512},
        {"objects", nested(513, '{', '}'), 512 * 5},
        {"far past the limit", nested(100000, '[', ']'), 512},
        {"brackets in text do not count", "[\"[[[[{{{{\"," + nested(513, '[', ']') + "]", 12 + 511},
    };
    for (const auto& row : rows) {
        try {
            Json::Parse(row.text);
            ADD_FAILURE() << row.name << " was parsed";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Depth) << row.name;
            EXPECT_EQ(error.Position(), row.position) << row.name;
        }
    }
}

TEST(JsonParseTest, InvalidUtf8IsReplacedWithAWarning) {
    test::LogCapture log;
    engine::json::Value value = Json::Parse("{\"word\": \"caf\xE9\", \"ok\": \"\xC3\xA9\"}");
    // The single byte E9 is not valid UTF-8 and becomes the replacement character U+FFFD, while
    // the valid pair C3 A9 is kept as it is.
    EXPECT_EQ(value["word"], "caf\xEF\xBF\xBD");
    EXPECT_EQ(value["ok"], "\xC3\xA9");
    EXPECT_EQ(log.Count(LogType::Warning, "UTF-8"), 1);
}

TEST(JsonParseTest, DocumentsKeepMemberOrderAndNumberKinds) {
    const std::string text =
        R"({"z":1,"a":[true,null,-2,18446744073709551615,2.0,0.5],"m":{"b":"x","a":{}},"e":[]})";
    // The keys are deliberately out of alphabetical order, 18446744073709551615 fits only an
    // unsigned 64-bit integer, and 2.0 must not turn into 2; an unchanged dump shows that all of
    // this survives.
    engine::json::Value value = Json::Parse(text);
    EXPECT_EQ(Json::Dump(value), text);
    EXPECT_TRUE(value["a"][2].is_number_integer());
    EXPECT_TRUE(value["a"][4].is_number_float());
}

}  // namespace
