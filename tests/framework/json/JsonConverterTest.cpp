/*
 * Fixes the behaviour of JsonConverter in both directions: what From accepts, repairs or refuses,
 * and the exact text To produces. The reader tables run input through ReadBack, which writes the
 * parsed value out again, so their expected texts depend on the writer's formatting too. Strings
 * and number kinds are checked on the parsed value itself, because the written text would hide
 * differences there. Further tests hold reader and writer to the same nesting limit, and the last
 * ones send whole documents round, where numbers of other kinds return as doubles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json/FormatError.h"
#include "framework/json/JsonConverter.h"
#include "framework/json/JsonEditableData.h"

using namespace framework;

namespace {

// Values hold maps and lists through shared pointers, so the helpers return those; a container can
// then be placed in several values, or even inside itself, as the cycle test does.
std::shared_ptr<JsonMap> Map(std::initializer_list<JsonMap::Entry> entries) {
    return std::make_shared<JsonMap>(entries);
}

std::shared_ptr<JsonList> List(std::initializer_list<JsonValue> values) {
    return std::make_shared<JsonList>(values);
}

// What the reader makes of a text, shown as the writer writes it; "error" for FormatError.
std::string ReadBack(std::string_view text) {
    try {
        // Either call may raise the FormatError. Another exception type is not caught here and
        // fails the calling test, so "error" stands for a refusal and "null" for a reader that
        // gave up quietly.
        return JsonConverter::To(JsonConverter::From(text));
    } catch (const FormatError&) {
        return "error";
    }
}

TEST(JsonConverterTest, ReaderIsLenientWhereItCanBeAndFailsWhereItMust) {
    struct Row {
        const char* name;
        std::string_view input;
        std::string_view expected;
    };
    // Where the reader gives up quietly, the whole result is usually null, not just the bad part:
    // [1,nope] loses its 1 as well, while [}] keeps the array around a null. One space decides how
    // a cut document ends: "[1" raises an error, "[1 " gives null. A repeated member keeps the
    // later value. Malformed numbers such as 1e or --5 read as 0 instead of failing, and a sign
    // behind the digits counts, so 5- is -5.
    const Row rows[] = {
        {"empty text", "", "error"},
        {"three spaces", "   ", "null"},
        {"a number", "5", "5"},
        {"two commas between elements", "[1,,2]", "[1,2]"},
        {"a blank for the comma", "[1 2]", "[1,2]"},
        {"a trailing comma", "[1,2,]", "[1,2]"},
        {"members without commas", R"({"a":1 "b":2})", R"({"a":1,"b":2})"},
        {"a repeated member", R"({"a":1,"a":2})", R"({"a":2})"},
        {"object ends right after a value", R"({"a":1)", "error"},
        {"object ends after a space", R"({"a":1 )", "null"},
        {"array ends right after a value", "[1", "error"},
        {"array ends after a space", "[1 ", "null"},
        {"member without a colon", R"({"a" 1})", "null"},
        {"unknown word in an array", "[1,nope]", "null"},
        {"unknown word alone", "nope", "null"},
        {"the three words", "[true,false,null]", "[true,false,null]"},
        {"colon at the top", ":", "null"},
        {"closing bracket at the top", "]", "null"},
        {"closing brace in an array", "[}]", "[null]"},
        {"member name takes any opening character", R"({]"a":1})", R"({"a":1})"},
        {"text after the first value", "[1] trailing", "[1]"},
        {"colon where an array element is expected", "[1:2]", "error"},
        {"unknown escape dropped", R"("x\qy")", R"("xy")"},
        {"every escape", R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
        {"string cut by the end", R"("abc)", R"("abc")"},
        {"backslash at the end", R"("ab\)", R"("ab")"},
        {"escape with a non-hex digit", R"("\u12g4")", "error"},
        {"escape cut by the end", R"("\u12)", "error"},
        {"sign behind", "5-", "-5"},
        {"exponent", "-1.5E-3", "-0.0015"},
        {"point without fraction", "5.", "5"},
        {"NaN word", "NaN", "NaN"},
        {"Infinity word", "Infinity", "Infinity"},
        {"-Infinity word", "-Infinity", "-Infinity"},
        {"exponent without digits", "1e", "0"},
        {"two signs", "--5", "0"},
        {"NULL in capitals is a number word", "NULL", "0"},
        {"hexadecimal", "0x10", "0"},
        {"too large", "1e400", "Infinity"},
        {"too large and negative", "-1e400", "-Infinity"},
        {"too small", "1e-400", "0"},
        {"empty containers", R"({"a":{},"b":[]})", R"({"a":{},"b":[]})"},
    };
    for (const Row& row : rows) EXPECT_EQ(ReadBack(row.input), row.expected) << row.name;
}

TEST(JsonConverterTest, EveryNumberReadIsADouble) {
    JsonValue value = JsonConverter::From("[5,-0,1e3,NaN,9007199254740993]");
    // GetIf returns a pointer to the stored shared pointer, hence the two stars to reach the list.
    const JsonList& list = **value.GetIf<std::shared_ptr<JsonList>>();
    ASSERT_EQ(list.size(), 5u);
    for (const JsonValue& element : list) EXPECT_EQ(element.Kind(), JsonKind::Double);
    // Comparing with 0.0 would not do, because -0.0 equals 0.0; only the sign bit shows that the
    // minus survived.
    EXPECT_TRUE(std::signbit(*list[1].GetIf<double>()));
    // The input is 2^53 + 1, and doubles just above 2^53 lie 2 apart. It falls midway between two
    // of them and goes to the even one, 2^53.
    EXPECT_EQ(*list[4].GetIf<double>(), 9007199254740992.0) << "nearest double";
}

TEST(JsonConverterTest, StringsReadAsUtf8WithReplacementForWhatIsNotACharacter) {
    struct Row {
        const char* name;
        std::string_view input;
        std::string_view expected;
    };
    using namespace std::string_view_literals;
    // The bytes EF BF BD are U+FFFD, the replacement character. A valid pair is joined: D83D and
    // DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. Raw bytes that can't begin or continue a
    // character are replaced one by one, so an encoded surrogate gives three marks, but a valid
    // beginning cut short, such as E6 97, gives one. Some literals are split because a hex escape
    // would swallow a following letter like b or A, and the sv suffix keeps the zero byte that a
    // plain literal would end at.
    const Row rows[] = {
        {"escape in the basic plane", R"("\u00e9")", "\xc3\xa9"},
        {"surrogate pair", R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {"upper-case hex", R"("\uD83D\uDE00")", "\xf0\x9f\x98\x80"},
        {"lone high surrogate", R"("\ud83dx")", "\xef\xbf\xbdx"},
        {"lone low surrogate", R"("\ude00")", "\xef\xbf\xbd"},
        {"high surrogate then a plain escape", R"("\ud83d\u0041")",
         "\xef\xbf\xbd"
         "A"},
        {"two highs then a low", R"("\ud83d\ud83d\ude00")", "\xef\xbf\xbd\xf0\x9f\x98\x80"},
        {"high surrogate at the end", R"("\ud83d)", "\xef\xbf\xbd"},
        {"escaped zero", R"("\u0000")", "\0"sv},
        {"raw UTF-8 kept", "\"caf\xc3\xa9 \xe6\x97\xa5\"", "caf\xc3\xa9 \xe6\x97\xa5"},
        {"stray byte",
         "\"a\xff"
         "b\"",
         "a\xef\xbf\xbd"
         "b"},
        {"cut two-byte sequence", "\"\xc3(\"", "\xef\xbf\xbd("},
        {"encoded surrogate", "\"\xed\xa0\x80\"", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong slash", "\"\xc0\xaf\"", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"beyond U+10FFFF", "\"\xf4\x90\x80\x80\"", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"cut three-byte sequence", "\"\xe6\x97\"", "\xef\xbf\xbd"},
        {"unknown escape of a multi-byte character", "\"a\\\xc3\xa9z\"", "az"},
    };
    for (const Row& row : rows) {
        JsonValue value = JsonConverter::From(row.input);
        const std::string* text = value.GetIf<std::string>();
        // Stops the test before the next line dereferences a null pointer, should the value not be
        // a string.
        ASSERT_NE(text, nullptr) << row.name;
        EXPECT_EQ(*text, row.expected) << row.name;
    }
}

TEST(JsonConverterTest, NestingIsLimitedTo512Levels) {
    // Depth counts the brackets open at once, so the innermost empty array is itself a level: 512
    // pairs pass and 513 fail.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(ReadBack(nested(512)), nested(512));
    EXPECT_THROW(JsonConverter::From(nested(513)), FormatError);

    std::string objects;
    // Each repeat opens an object as the member of the one before it, which takes 513 repeats one
    // level past the limit.
    for (int i = 0; i < 513; ++i) objects += R"({"a":)";
    EXPECT_THROW(JsonConverter::From(objects), FormatError);
}

// A reader that calls itself for each level would need a stack frame per bracket, and running out
// of stack would end the whole test program instead of failing one expectation. The depth limit
// has to stop it early. The mixed text alternates arrays and objects, two levels per repeat, so
// 50000 repeats also open 100000 levels.
TEST(JsonConverterTest, HundredThousandOpeningBracketsFailWithoutOverflowingTheStack) {
    EXPECT_THROW(JsonConverter::From(std::string(100000, '[')), FormatError);
    std::string mixed;
    for (int i = 0; i < 50000; ++i) mixed += R"([{"k":)";
    EXPECT_THROW(JsonConverter::From(mixed), FormatError);
}

TEST(JsonConverterTest, WriterFormatsEveryKind) {
    struct Row {
        const char* name;
        JsonValue value;
        std::string_view expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    auto data = [] {
        JsonEditableData document;
        document.AddNumber("x", 1).AddString("y", "z");
        return document;
    };
    // Doubles are written with at most 15 significant digits and floats with 7, which turns 0.1 +
    // 0.2 into 0.3 and 16777216 into 1.677722E+07. The exponent form starts where the rounded
    // number needs more whole digits than that, or is below 0.0001: 999999999999999.9 rounds up to
    // 1E+15 first and is then written that way. Strings come out as pure ASCII, with DEL and
    // everything beyond it escaped in lower-case hex. The control-character row gives its length,
    // 4, because the text starts with a zero byte.
    const Row rows[] = {
        {"whole double member", Map({{"n", 5.0}}), R"({"n":5})"},
        {"sum of tenths", 0.1 + 0.2, "0.3"},
        {"a third", 1.0 / 3.0, "0.333333333333333"},
        {"15 digits in full", 123456789012345.0, "123456789012345"},
        {"exponent at the precision", 1e15, "1E+15"},
        {"16 digits rounded", 1234567890123456.0, "1.23456789012346E+15"},
        {"rounding up into the exponent", 999999999999999.9, "1E+15"},
        {"large", 1.5e300, "1.5E+300"},
        {"four places in full", 0.0001, "0.0001"},
        {"five places as exponent", 0.00001, "1E-05"},
        {"negative fraction", -2.5, "-2.5"},
        {"negative zero", -0.0, "-0"},
        {"double NaN", nan, "NaN"},
        {"double infinity", infinity, "Infinity"},
        {"double negative infinity", -infinity, "-Infinity"},
        {"float tenth", 0.1f, "0.1"},
        {"float pi", 3.14159265f, "3.141593"},
        {"float 7 digits", 1234567.0f, "1234567"},
        {"float at the precision", 16777216.0f, "1.677722E+07"},
        {"float small", 0.00001f, "1E-05"},
        {"float NaN", std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {"float negative infinity", -std::numeric_limits<float>::infinity(), "-Infinity"},
        {"int32 minimum", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {"int64 maximum", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {"booleans and null", List({true, false, nullptr}), "[true,false,null]"},
        {"non-ASCII as lower-case escapes", "caf\xc3\xa9 \xe6\x97\xa5", R"("caf\u00e9 \u65e5")"},
        {"slash unescaped", "a/b", R"("a/b")"},
        {"emoji as two escapes", "\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"quote and backslash", "\"\\", R"("\"\\")"},
        {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"other control characters and DEL", std::string("\0\x01\x1f\x7f", 4),
         R"("\u0000\u0001\u001f\u007f")"},
        {"broken UTF-8",
         "a\xff"
         "b",
         R"("a\ufffdb")"},
        {"members in the order added", Map({{"z", 1}, {"a", 2}, {"m", 3}}), R"({"z":1,"a":2,"m":3})"},
        {"a JsonData in a list", List({data()}), R"([{"x":1,"y":"z"}])"},
        {"int64 list", std::make_shared<JsonInt64List>(JsonInt64List{1, -2}), "[1,-2]"},
        {"float list", std::make_shared<JsonFloatList>(JsonFloatList{0.5f, 0.1f}), "[0.5,0.1]"},
        {"double list", std::make_shared<JsonDoubleList>(JsonDoubleList{0.1 + 0.2, 1e20}), "[0.3,1E+20]"},
        {"int32 list", std::make_shared<JsonInt32List>(JsonInt32List{7}), "[7]"},
        {"string list", std::make_shared<JsonStringList>(JsonStringList{"a", "\xc3\xa9"}),
         R"(["a","\u00e9"])"},
        {"JsonData list", std::make_shared<JsonDataList>(JsonDataList{data(), JsonData()}),
         R"([{"x":1,"y":"z"},{}])"},
        {"empty containers", List({Map({}), List({})}), "[{},[]]"},
    };
    for (const Row& row : rows) EXPECT_EQ(JsonConverter::To(row.value), row.expected) << row.name;
}

TEST(JsonConverterTest, WriterRefusesADocumentThatContainsItself) {
    auto map = Map({{"a", 1}});
    // The map now holds a pointer to itself, so a writer following the members would never reach
    // an end.
    map->Set("self", map);
    EXPECT_THROW(JsonConverter::To(map), FormatError);
    map->Remove("self");  // break the cycle so the map is freed

    auto list = List({});
    list->push_back(list);
    EXPECT_THROW(JsonConverter::To(list), FormatError);
    // The list also owns itself through its element; without this its reference count would never
    // fall to zero.
    list->clear();
}

TEST(JsonConverterTest, WriterAcceptsTheDepthTheReaderAccepts) {
    // Wraps a null in one list after another. Only the lists count as levels, so 512 of them
    // around the null are still accepted, the same limit the reader has.
    auto nest = [](int depth) {
        JsonValue value = nullptr;
        for (int i = 0; i < depth; ++i) value = List({value});
        return value;
    };
    EXPECT_NO_THROW(JsonConverter::To(nest(512)));
    EXPECT_THROW(JsonConverter::To(nest(513)), FormatError);
}

TEST(JsonConverterTest, WrittenDocumentReadsBackAsWhatWasWritten) {
    // The text must already be in the writer's own form, since the comparison is exact: no spaces,
    // lower-case escapes, 1E-05 rather than 0.00001 and at most 15 digits. Input spelled otherwise
    // could read correctly and still fail here.
    const std::string text =
        R"({"Stores":[{"Id":"coins_1","Price":0.99,"Amount":1000,"Tags":["sale","\u00e9t\u00e9"],"Off":null},)"
        R"({"Id":"pass","Price":4.99,"Amount":1,"Tags":[],"Off":true}],"Rules":{"Offers":{"Start":12,"Rate":1E-05}},)"
        R"("Note":"line\nbreak \"quoted\" \ud83c\udf89","Big":1.23456789012346E+15,"Neg":-0.5})";
    EXPECT_EQ(JsonConverter::To(JsonConverter::From(text)), text);
}

TEST(JsonConverterTest, CodeBuiltDocumentReadsBackWithNumbersAsDoubles) {
    JsonEditableData child;
    child.AddNumber("count", std::int64_t{1} << 40).AddString("name", "caf\xc3\xa9");
    JsonEditableData document;
    document.AddNumber("int", 7)
        .AddNumber("float", 0.5f)
        .AddBoolean("flag", true)
        .AddObject("child", child)
        .AddNumberList("ints", std::make_shared<JsonInt32List>(JsonInt32List{1, 2}));

    JsonEditableData copy(document.JSON());
    // The texts agree although the kinds differ, because the writer gives a whole double no
    // decimal point: int32 7 and double 7.0 are both written as 7.
    EXPECT_EQ(copy.JSON(), document.JSON());
    EXPECT_EQ(copy.GetDouble("int"), 7.0) << "an int32 comes back as a double";
    EXPECT_EQ(copy.GetDouble("float"), 0.5);
    EXPECT_EQ(copy.GetBoolean("flag"), true);
    // 2^40 is 1099511627776, 13 digits, so it survives the 15-digit limit even if the copy is
    // written again. GetLong accepts the double it has become.
    EXPECT_EQ(copy.GetData("child")->GetLong("count"), std::int64_t{1} << 40);
    EXPECT_EQ(copy.GetData("child")->GetString("name"), "caf\xc3\xa9");
    EXPECT_EQ(copy.GetIntList("ints"), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
