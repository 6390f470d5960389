/*
 * Pins down the text form of dates in both directions, first through DateTimeParser::From and To
 * directly and then through the typed JSON reader and writer. The direct tests mostly use one
 * moment that varies only in its milliseconds, the finest step this text keeps. The typed test
 * installs the parser's format process-wide and sets a local time zone, so the fixture resets
 * both. A test that touches either setting belongs on that fixture, or its changes could leak into
 * the tests run after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/util/FormatError.h"
#include "engine/util/LocalTimeZone.h"
#include "framework/core/StaticState.h"
#include "framework/json/DateTimeParser.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using framework::DateTimeParser;

class DateTimeParserTest : public ::testing::Test {
protected:
    void SetUp() override { framework::StaticState::ResetAll(); }
    void TearDown() override {
        framework::StaticState::ResetAll();
        // Drops the fixed offset the typed-record test sets, which would otherwise stay in force
        // for later tests.
        engine::LocalTimeZone::Reset();
    }
};

DateTime Utc(int ms) {
    return DateTime(2025, 3, 7, 9, 5, 3, ms, DateTimeKind::Utc);
}

TEST_F(DateTimeParserTest, FromReadsAnyFractionAsUtc) {
    struct Row {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // The +02:00 row is moved to UTC: 11:05:03.25 less two hours is 09:05:03.250. Without a zone
    // the fields stay as written and the kind is Unspecified.
    const Row rows[] = {
        {"2025-03-07T09:05:03Z", Utc(0), DateTimeKind::Utc},
        {"2025-03-07T09:05:03.5Z", Utc(500), DateTimeKind::Utc},
        {"2025-03-07T09:05:03.12Z", Utc(120), DateTimeKind::Utc},
        {"2025-03-07T09:05:03.1234567Z", Utc(123), DateTimeKind::Utc},  // cut, not rounded
        {"2025-03-07T09:05:03.9999Z", Utc(999), DateTimeKind::Utc},
        {"2025-03-07T09:05:03.Z", Utc(0), DateTimeKind::Utc},
        {"2025-03-07T09:05:03.120Zgarbage", Utc(120), DateTimeKind::Utc},  // anything after the Z goes
        {"2025-03-07T11:05:03.25+02:00", Utc(250), DateTimeKind::Utc},
        {"2025-03-07T09:05:03", DateTime(2025, 3, 7, 9, 5, 3), DateTimeKind::Unspecified},
    };
    for (const auto& row : rows) {
        const DateTime read = DateTimeParser::From(row.text);
        EXPECT_EQ(read, row.expected) << row.text;
        EXPECT_EQ(read.Kind(), row.kind) << row.text;
    }
    for (const char* bad :
         {"", "soon", "2025-13-07T09:05:03Z", "2025-03-07T25:05:03Z", "2025-03-07X09:05:03Z"}) {
        EXPECT_THROW(DateTimeParser::From(bad), engine::FormatError) << bad;
    }
}

TEST_F(DateTimeParserTest, ToDropsTrailingZerosAndThePointWithThem) {
    EXPECT_EQ(DateTimeParser::To(Utc(0)), "2025-03-07T09:05:03Z");
    EXPECT_EQ(DateTimeParser::To(Utc(120)), "2025-03-07T09:05:03.12Z");
    EXPECT_EQ(DateTimeParser::To(Utc(7)), "2025-03-07T09:05:03.007Z");
    // A millisecond is 10000 ticks, so 9999 more stop one tick short of 8 ms and the text still
    // says .007.
    EXPECT_EQ(DateTimeParser::To(Utc(7).AddTicks(9999)), "2025-03-07T09:05:03.007Z") << "below a millisecond";
    // To writes a local time's fields unshifted and puts a Z behind them; the typed writer tested
    // below converts to UTC first.
    EXPECT_EQ(DateTimeParser::To(DateTime(2025, 3, 7, 9, 5, 3, DateTimeKind::Local)), "2025-03-07T09:05:03Z")
        << "the fields as they are";
    for (int ms : {0, 1, 10, 100, 999})
        EXPECT_EQ(DateTimeParser::From(DateTimeParser::To(Utc(ms))), Utc(ms)) << ms;
}

struct Stamp {
    DateTime at;
    std::optional<DateTime> until;
    static constexpr std::tuple JsonMembers{
        engine::json::Member("at", &Stamp::at),
        engine::json::Member("until", &Stamp::until),
    };
};

TEST_F(DateTimeParserTest, TypedRecordsStoreDatesInTheSameTextOnceInstalled) {
    // Two hours ahead of UTC, so the local 11:00 in the stamp is written as 09:00Z.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(2, 0, 0));
    DateTimeParser::UseForTypedJson();
    const Stamp stamp{Utc(120), DateTime(2025, 3, 7, 11, 0, 0, DateTimeKind::Local)};
    const std::string text = engine::Json::Write(stamp);
    EXPECT_EQ(text, R"({"at":"2025-03-07T09:05:03.12Z","until":"2025-03-07T09:00:00Z"})")
        << "local turned into UTC";
    const Stamp back = engine::Json::Read<Stamp>(text);
    EXPECT_EQ(back.at, Utc(120));
    EXPECT_EQ(back.until, DateTime(2025, 3, 7, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(engine::Json::Read<Stamp>(R"({"at":"2025-03-07T09:05:03.1234567Z"})").at, Utc(123));

    // The reset takes the parser's format out again: .1234567 now reads as 123 ms plus 4567 ticks,
    // where the installed reader cut it to 123 ms.
    framework::StaticState::ResetAll();
    EXPECT_EQ(engine::Json::Write(Stamp{Utc(120), std::nullopt}),
              R"({"at":"2025-03-07T09:05:03.12Z","until":null})");
    EXPECT_EQ(engine::Json::Read<Stamp>(R"({"at":"2025-03-07T09:05:03.1234567Z"})").at,
              Utc(123).AddTicks(4567))
        << "the engine's own text again";
}

}  // namespace
