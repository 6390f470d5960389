/*
 * Checks how JSON is read into typed members: which forms each type accepts, what missing, null
 * and empty values do, how names are matched, and how an error names its place. Profile gathers
 * many member types in one record, with constructed values that show whether a member was touched.
 * ReadValue wraps a single value in a Box so that one type can be tried with many texts. Ranges
 * and refusals are tested at their exact edges.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/Json.h"

namespace {

using engine::Json;
using engine::JsonError;
namespace json = engine::json;

enum class Tier { Bronze = 0, Silver = 1, Gold = 2 };

struct Prize {
    int amount = 1;
    std::string label = "none";

    static constexpr std::tuple JsonMembers{
        json::Member("amount", &Prize::amount),
        json::Member("label", &Prize::label),
    };
};

// Several constructed values differ from the plain empty ones, such as level 7, name "guest" and
// streak 4. This lets a test tell a member that was left alone from one that was emptied.
struct Profile {
    bool active = false;
    int level = 7;
    std::int64_t coins = 0;
    float volume = 0.5f;
    double ratio = 0.0;
    std::string name = "guest";
    Tier tier = Tier::Silver;
    std::optional<int> streak = 4;
    std::optional<std::string> nickname;
    std::vector<int> days;
    std::vector<Prize> prizes;
    std::map<std::string, int> counters;
    std::unordered_map<int, std::string> notes;
    // Differs from a default Prize, whose amount is 1: a main left out keeps 5, while a null main
    // becomes a fresh Prize with 1.
    Prize main{5, "main"};
    std::optional<Prize> bonus;

    static constexpr std::tuple JsonMembers{
        json::Member("active", &Profile::active),     json::Member("level", &Profile::level),
        json::Member("coins", &Profile::coins),       json::Member("volume", &Profile::volume),
        json::Member("ratio", &Profile::ratio),       json::Member("name", &Profile::name),
        json::Member("tier", &Profile::tier),         json::Member("streak", &Profile::streak),
        json::Member("nickname", &Profile::nickname), json::Member("days", &Profile::days),
        json::Member("prizes", &Profile::prizes),     json::Member("counters", &Profile::counters),
        json::Member("notes", &Profile::notes),       json::Member("main", &Profile::main),
        json::Member("bonus", &Profile::bonus),
    };
};

// One member of each kind, to read single values through.
template <class T>
struct Box {
    T value{};
    static constexpr std::tuple JsonMembers{
        json::Member("value", &Box::value),
    };
};

template <class T>
T ReadValue(const std::string& valueText) {
    // The text goes in as raw JSON, so a string needs its own quotes in the argument. The member
    // name is also why errors from here have the path "value".
    return Json::Read<Box<T>>("{\"value\": " + valueText + "}").value;
}

TEST(JsonReadTest, EveryMemberTypeRoundTripsThroughTheDefaultWriter) {
    Profile written;
    written.active = true;
    written.level = -12;
    // This is 2^53 + 1, so a detour through a double would change it.
    written.coins = 9007199254740993;  // not representable as a double
    written.volume = 0.1f;
    written.ratio = 2.5e-7;
    // Mixes a two-byte character, quotes, a backslash and control characters, so both escaping and
    // its undoing are covered.
    written.name = "Zo\xC3\xAB \"q\" \\ \n\t\x01";
    written.tier = Tier::Gold;
    written.streak.reset();
    // An optional text that is present but empty, which must not come back as none.
    written.nickname = "";
    written.days = {1, 2, 3};
    written.prizes = {{2, "a"}, {3, "b"}};
    written.counters = {{"wins", 4}, {"losses", 0}};
    written.notes = {{3, "three"}, {-1, "minus one"}};
    written.main = {9, "nine"};
    written.bonus = Prize{0, ""};

    Profile read = Json::Read<Profile>(Json::Write(written));
    EXPECT_EQ(read.active, true);
    EXPECT_EQ(read.level, -12);
    EXPECT_EQ(read.coins, 9007199254740993);
    EXPECT_EQ(read.volume, 0.1f);
    EXPECT_EQ(read.ratio, 2.5e-7);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.tier, Tier::Gold);
    EXPECT_EQ(read.streak, std::nullopt) << "a written null empties the constructed 4";
    EXPECT_EQ(read.nickname, "") << "an empty text is a value for an optional text";
    EXPECT_EQ(read.days, written.days);
    ASSERT_EQ(read.prizes.size(), 2u);
    EXPECT_EQ(read.prizes[1].label, "b");
    EXPECT_EQ(read.counters, written.counters);
    EXPECT_EQ(read.notes, written.notes);
    EXPECT_EQ(read.main.amount, 9);
    ASSERT_TRUE(read.bonus);
    EXPECT_EQ(read.bonus->label, "");
}

TEST(JsonReadTest, MissingMembersKeepTheirConstructedValuesAndUnknownOnesAreIgnored) {
    // The unknown member has a nested array and object, so skipping it means passing over a whole
    // value.
    Profile read =
        Json::Read<Profile>(R"({"level": 3, "unknown": [1, {"x": 2}], "main": {"label": "kept amount"}})");
    EXPECT_EQ(read.level, 3);
    EXPECT_EQ(read.name, "guest");
    EXPECT_EQ(read.tier, Tier::Silver);
    EXPECT_EQ(read.streak, 4);
    EXPECT_EQ(read.volume, 0.5f);
    EXPECT_EQ(read.main.amount, 5) << "a nested record is filled in place";
    EXPECT_EQ(read.main.label, "kept amount");
}

TEST(JsonReadTest, NamesMatchExactlyElseIgnoringCase) {
    struct Row {
        const char* name;
        const char* text;
        int level;
    };
    // An exact name beats one that differs in case, wherever it stands. Without an exact one the
    // first match ignoring case is taken, but among repeated exact names the last is. "levels"
    // matches nothing, so the constructed 7 stays.
    const Row rows[] = {
        {"exact", R"({"level": 1})", 1},
        {"other case", R"({"LEVEL": 2})", 2},
        {"exact after another case", R"({"Level": 3, "level": 4})", 4},
        {"exact before another case", R"({"level": 5, "LeVeL": 6})", 5},
        {"first of two other cases", R"({"LEVEL": 7, "Level": 8})", 7},
        {"repeated exact name: the last wins", R"({"level": 9, "level": 10})", 10},
        {"a near name is not a match", R"({"levels": 11})", 7},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Json::Read<Profile>(row.text).level, row.level) << row.name;
    }
}

TEST(JsonReadTest, NullAndEmptyTextEmptyOptionals) {
    // Null empties a member instead of leaving it alone: name becomes "" and not "guest", and
    // main.amount becomes 1 and not 5. Empty text also means none for an optional number or
    // record.
    Profile read = Json::Read<Profile>(
        R"({"streak": "", "nickname": null, "bonus": "", "days": null, "name": null, "counters": null, "main": null})");
    EXPECT_EQ(read.streak, std::nullopt) << "empty text reads as null";
    EXPECT_EQ(read.nickname, std::nullopt);
    EXPECT_EQ(read.bonus, std::nullopt);
    EXPECT_TRUE(read.days.empty());
    EXPECT_EQ(read.name, "");
    EXPECT_TRUE(read.counters.empty());
    EXPECT_EQ(read.main.amount, 1) << "a null record is a default one";

    EXPECT_EQ(Json::Read<Profile>(R"({"streak": null})").streak, std::nullopt);
    EXPECT_EQ(Json::Read<Profile>(R"({"streak": "12"})").streak, 12);
    // For an optional text, empty text is a value in its own right; null is what makes it none.
    EXPECT_EQ(Json::Read<Profile>(R"({"nickname": ""})").nickname, "");
}

TEST(JsonReadTest, IntegerMembersTakeWholeDoublesAndNumericStringsWithinRange) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> value;  // none: a data error
    };
    // A whole value is accepted in any notation, so 1e3 gives 1000 and "3.0" gives 3, with blanks
    // and one sign allowed in text. The limits are exact: 2147483647 fits an int and 2147483648
    // does not, whether written as a number or as text. Fractions, hex, empty text, bools, null
    // and containers are refused instead of being rounded or read as 0.
    const Row intRows[] = {
        {"42", 42},
        {"-42", -42},
        {"42.0", 42},
        {"-0.0", 0},
        {"1e3", 1000},
        {"\"17\"", 17},
        {"\" -17 \"", -17},
        {"\"+17\"", 17},
        {"\"3.0\"", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"\"2147483648\"", std::nullopt},
        {"1e10", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"1e300", std::nullopt},
        {"42.5", std::nullopt},
        {"\"42.5\"", std::nullopt},
        {"\"abc\"", std::nullopt},
        {"\"12abc\"", std::nullopt},
        {"\"+-1\"", std::nullopt},
        {"\"0x10\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& row : intRows) {
        if (row.value) {
            EXPECT_EQ(ReadValue<int>(row.text), *row.value) << row.text;
        } else {
            try {
                ReadValue<int>(row.text);
                ADD_FAILURE() << row.text << " was read";
            } catch (const JsonError& error) {
                // Range errors and wrong forms are the same kind of error, Data, because the JSON
                // itself is well formed.
                EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Data) << row.text;
                EXPECT_EQ(error.Path(), "value") << row.text;
            }
        }
    }
    // The largest value is accepted and one more is refused. 9.3e18 is whole but lies above the
    // limit of about 9.22e18, and 9007199254740993 has to pass without being rounded.
    const Row int64Rows[] = {
        {"9223372036854775807", INT64_MAX},
        {"\"-9223372036854775808\"", INT64_MIN},
        {"9007199254740993", 9007199254740993},
        {"9223372036854775808", std::nullopt},
        {"9.3e18", std::nullopt},
        {"\"9223372036854775808\"", std::nullopt},
    };
    for (const auto& row : int64Rows) {
        if (row.value) {
            EXPECT_EQ(ReadValue<std::int64_t>(row.text), *row.value) << row.text;
        } else {
            EXPECT_THROW(ReadValue<std::int64_t>(row.text), JsonError) << row.text;
        }
    }
    EXPECT_EQ(ReadValue<Tier>("\"2\""), Tier::Gold) << "int enums follow the integer rules";
    EXPECT_THROW(ReadValue<Tier>("1.5"), JsonError);
}

TEST(JsonReadTest, OtherScalarsAcceptTheirFormsAndRefuseTheRest) {
    EXPECT_EQ(ReadValue<double>("1"), 1.0);
    EXPECT_EQ(ReadValue<double>("\"2.5\""), 2.5);
    EXPECT_EQ(ReadValue<float>("0.1"), 0.1f);
    // The text lies slightly above the largest float but nearer to it than to the next step, so it
    // rounds down to it. 3.4028236e38 is past the halfway point and would overflow.
    EXPECT_EQ(ReadValue<float>("3.4028235e38"), std::numeric_limits<float>::max())
        << "rounds to the largest float";
    EXPECT_THROW(ReadValue<float>("3.4028236e38"), JsonError) << "rounds past the largest float";
    EXPECT_THROW(ReadValue<float>("1e39"), JsonError);
    EXPECT_THROW(ReadValue<double>("\"two\""), JsonError);
    EXPECT_THROW(ReadValue<double>("null"), JsonError);
    EXPECT_THROW(ReadValue<double>("false"), JsonError);

    EXPECT_EQ(ReadValue<bool>("true"), true);
    // A bool takes 0 but not 1.0, so the whole double rule for integers does not carry over.
    EXPECT_EQ(ReadValue<bool>("0"), false);
    EXPECT_EQ(ReadValue<bool>("\"True\""), true);
    EXPECT_THROW(ReadValue<bool>("\"yes\""), JsonError);
    EXPECT_THROW(ReadValue<bool>("1.0"), JsonError);

    EXPECT_EQ(ReadValue<std::string>("\"\""), "");
    // Conversion goes one way: numeric text can fill a number, but a number does not fill a text.
    EXPECT_THROW(ReadValue<std::string>("12"), JsonError);
    EXPECT_THROW(ReadValue<std::vector<int>>("{}"), JsonError);
    EXPECT_THROW(ReadValue<Prize>("[]"), JsonError);
}

TEST(JsonReadTest, MapsKeyedByIntReadTheirKeysFromText) {
    // JSON keys are text, so they follow the rules for numeric strings: " 7 " becomes 7 and
    // "three" is an error.
    auto notes =
        ReadValue<std::map<int, std::string>>(R"({"3": "three", "-2": "minus two", " 7 ": "seven"})");
    EXPECT_EQ(notes, (std::map<int, std::string>{{-2, "minus two"}, {3, "three"}, {7, "seven"}}));
    // An enum key goes by its number too, so "2" finds Tier::Gold.
    auto byTier = ReadValue<std::map<Tier, int>>(R"({"2": 20})");
    EXPECT_EQ(byTier.at(Tier::Gold), 20);
    EXPECT_THROW((ReadValue<std::map<int, std::string>>(R"({"three": "x"})")), JsonError);
}

TEST(JsonReadTest, DataErrorsNameTheMemberPath) {
    struct Row {
        const char* text;
        const char* path;
    };
    // A member appears under its declared name, so "AMOUNT" in the text is reported as
    // prizes[1].amount. Map keys join the path like members, but a key with a space is put in
    // brackets and quotes. An array in place of the whole record has an empty path, since the
    // error is at the root.
    const Row rows[] = {
        {R"({"level": "high"})", "level"},
        {R"({"prizes": [{"amount": 1}, {"AMOUNT": "x"}]})", "prizes[1].amount"},
        {R"({"counters": {"wins": 1, "odd key": []}})", "counters[\"odd key\"]"},
        {R"({"notes": {"1": "a", "x": "b"}})", "notes.x"},
        {R"({"main": {"label": 3}})", "main.label"},
        {R"({"days": [1, 2, [3]]})", "days[2]"},
        {R"([1, 2])", ""},
    };
    for (const auto& row : rows) {
        try {
            Json::Read<Profile>(row.text);
            ADD_FAILURE() << row.text << " was read";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Data) << row.text;
            EXPECT_EQ(error.Path(), row.path) << row.text;
            EXPECT_NE(std::string(error.what()).find(row.path), std::string::npos) << error.what();
        }
    }
}

}  // namespace
