/*
 * Checks how DateTime members travel through Json::Write and Json::Read, both in the engine's own
 * text form and in one installed through DateText. The tests write a small Visit record, compare
 * the exact text and read it back, or feed in text that must be refused. The zone offset and the
 * installed form outlast a single call, so the fixture sets a known offset before a test and
 * resets both afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/json/Json.h"
#include "engine/util/LocalTimeZone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Json;
using engine::JsonError;
namespace json = engine::json;

struct Visit {
    DateTime at;
    std::optional<DateTime> left;
    static constexpr std::tuple JsonMembers{
        json::Member("at", &Visit::at),
        json::Member("left", &Visit::left),
    };
};

class JsonDateTest : public ::testing::Test {
protected:
    // The offset of one and a half hours is what puts +01:30 on the local row, whatever zone the
    // machine is in.
    void SetUp() override { engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(1, 30, 0)); }
    void TearDown() override {
        json::DateText::Reset();
        engine::LocalTimeZone::Reset();
    }
};

TEST_F(JsonDateTest, TheEngineTextKeepsEveryTickAndTheKind) {
    const DateTime base(2025, 3, 7, 9, 5, 3, 120);
    struct Row {
        const char* name;
        DateTime value;
        const char* text;
    };
    // 120 milliseconds are 1200000 ticks, written as .12 without trailing zeros; 4567 ticks more
    // make 1204567, which takes all seven digits.
    const Row rows[] = {
        {"utc", base.WithKind(DateTimeKind::Utc), "2025-03-07T09:05:03.12Z"},
        {"utc ticks", base.AddTicks(4567).WithKind(DateTimeKind::Utc), "2025-03-07T09:05:03.1204567Z"},
        {"local", base.WithKind(DateTimeKind::Local), "2025-03-07T09:05:03.12+01:30"},
        {"unspecified whole second", DateTime(2025, 3, 7, 9, 5, 3), "2025-03-07T09:05:03"},
    };
    for (const auto& row : rows) {
        const std::string text = Json::Write(Visit{row.value, std::nullopt});
        EXPECT_EQ(text, std::string(R"({"at":")") + row.text + R"(","left":null})") << row.name;
        const Visit back = Json::Read<Visit>(text);
        EXPECT_EQ(back.at, row.value) << row.name;
        // The end of the text carries the kind back: Z for Utc, an offset for Local, and nothing
        // for the value built without a kind.
        EXPECT_EQ(back.at.Kind(), row.value.Kind()) << row.name;
        EXPECT_EQ(back.left, std::nullopt) << row.name;
    }
}

TEST_F(JsonDateTest, TextThatIsNoDateIsADataErrorOfItsMember) {
    for (const char* text : {R"({"at": "yesterday"})", R"({"at": 5})", R"({"at": "2025-02-30T00:00:00Z"})"}) {
        try {
            Json::Read<Visit>(text);
            ADD_FAILURE() << text << " was read";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.ErrorKind(), JsonError::Kind::Data) << text;
            EXPECT_EQ(error.Path(), "at") << text;
        }
    }
    EXPECT_EQ(Json::Read<Visit>(R"({"left": ""})").left, std::nullopt) << "empty text is none";
}

std::string WriteDay(DateTime value) {
    return std::to_string(value.Year()) + "/" + std::to_string(value.DayOfYear());
}
DateTime ReadDay(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) throw std::invalid_argument("no slash");
    // Days of the year count from 1, so "2025/66" is January 1 plus 65 days, which is March 7.
    return DateTime(std::stoi(std::string(text.substr(0, slash))), 1, 1)
        .AddDays(std::stoi(std::string(text.substr(slash + 1))) - 1);
}

TEST_F(JsonDateTest, AnInstalledFormIsUsedBothWaysUntilReset) {
    json::DateText::Install(&WriteDay, &ReadDay);
    const Visit visit{DateTime(2025, 3, 7), DateTime(2024, 12, 31)};
    const std::string text = Json::Write(visit);
    EXPECT_EQ(text, R"({"at":"2025/66","left":"2024/366"})");
    EXPECT_EQ(Json::Read<Visit>(text).left, DateTime(2024, 12, 31));
    // The engine's own text has no slash, so ReadDay throws invalid_argument, and the caller of
    // Read sees that as a JsonError.
    EXPECT_THROW(Json::Read<Visit>(R"({"at": "2025-03-07T00:00:00Z"})"), JsonError);

    json::DateText::Reset();
    EXPECT_EQ(Json::Write(visit), R"({"at":"2025-03-07T00:00:00","left":"2024-12-31T00:00:00"})");
}

}  // namespace
