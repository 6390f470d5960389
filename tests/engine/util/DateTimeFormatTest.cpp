/*
 * Checks writing and reading of dates by pattern, in the general form and in ISO form. Text that
 * does not fit gives an empty result, while a pattern that cannot be used throws. Expected values
 * are built from fields plus ticks, of which 10,000,000 make a second. The test that leaves out
 * the year fixes the wall clock, and the teardown puts it back.
 */
#include <gtest/gtest.h>

#include "engine/util/DateTimeFormat.h"
#include "engine/util/FormatError.h"
#include "engine/util/WallClock.h"

namespace engine {
namespace {

// The quoted parts are literal text, so the Z is only a letter here and carries no offset. FFF
// drops trailing zeros, and when no digit is left the point before it goes as well, even though it
// stands in quotes.
constexpr const char* IsoUtc = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'FFF'Z'";

// The last argument counts ticks of 100 ns within the second: 1'230'000 is 0.123 s.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t subsecondTicks = 0) {
    return DateTime(y, mo, d, h, mi, s).AddTicks(subsecondTicks);
}

class DateTimeFormatTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so a fixed time cannot leak into the next one.
    void TearDown() override { WallClock::Reset(); }
};

TEST_F(DateTimeFormatTest, PatternsWriteTheirFields) {
    struct Row {
        DateTime value;
        const char* pattern;
        const char* text;
    };
    // Quotes and backslashes make letters literal, as in 'Day' and \o\f, and the percent sign lets
    // a lone d stand as a pattern. On the 12-hour clock, 00:07 becomes 12:07 AM and 13:07 becomes
    // 1:07 PM.
    const Row rows[] = {
        {At(2025, 3, 5), "yyyy-MM-dd", "2025-03-05"},
        {At(2025, 3, 5), "yyyyMMdd", "20250305"},
        {At(2025, 3, 5), "yyyyMM", "202503"},
        {At(7, 1, 9), "yyyy-MM-dd", "0007-01-09"},
        {At(2025, 3, 5, 9, 4, 2), IsoUtc, "2025-03-05T09:04:02Z"},
        {At(2025, 3, 5, 9, 4, 2, 1'000'000), IsoUtc, "2025-03-05T09:04:02.1Z"},
        {At(2025, 3, 5, 9, 4, 2, 1'230'000), IsoUtc, "2025-03-05T09:04:02.123Z"},
        {At(2025, 3, 5, 9, 4, 2, 1'200'000), IsoUtc, "2025-03-05T09:04:02.12Z"},
        {At(2025, 3, 5, 9, 4, 2, 50'000), IsoUtc, "2025-03-05T09:04:02.005Z"},
        // FFF truncates: 0.9999 s shows .999, and 0.0004 s shows no fraction at all.
        {At(2025, 3, 5, 9, 4, 2, 9'999'000), IsoUtc, "2025-03-05T09:04:02.999Z"},
        {At(2025, 3, 5, 9, 4, 2, 4'000), IsoUtc, "2025-03-05T09:04:02Z"},
        {At(2025, 3, 5), "d MMMM", "5 March"},
        {At(2025, 12, 31), "d MMMM", "31 December"},
        {At(2025, 9, 1), "MMMM", "September"},
        {At(2025, 3, 5, 13, 7, 0), "h:mm tt", "1:07 PM"},
        {At(2025, 3, 5, 0, 7, 0), "hh:mm tt", "12:07 AM"},
        {At(2025, 3, 5, 13, 7, 8, 1'234'567), "HH:mm:ss.fffffff", "13:07:08.1234567"},
        {At(2025, 3, 5, 13, 7, 8, 1'234'567), "ss.ff", "08.12"},
        {At(2025, 3, 5), "yy/M/d", "25/3/5"},
        {At(2025, 3, 5), "'Day' d \\o\\f yyyy", "Day 5 of 2025"},
        {At(2025, 3, 5), "%d", "5"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DateTimeFormat::Format(row.value, row.pattern), row.text)
            << row.pattern << " -> " << row.text;
}

TEST_F(DateTimeFormatTest, MonthNamesComeFromTheCulture) {
    // The first list has the names as they stand alone, the second the forms used beside a day
    // number. A pattern with a day picks the second, so March reads "марта" after 5 and "март" by
    // itself.
    const MonthNames russian({"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август",
                              "сентябрь", "октябрь", "ноябрь", "декабрь"},
                             {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
                              "сентября", "октября", "ноября", "декабря"});
    EXPECT_EQ(DateTimeFormat::Format(At(2025, 3, 5), "d MMMM", russian), "5 марта");
    EXPECT_EQ(DateTimeFormat::Format(At(2025, 3, 5), "MMMM", russian), "март");
    EXPECT_EQ(DateTimeFormat::ParseExact("5 марта 2025", "d MMMM yyyy", DateTimeKind::Unspecified, russian),
              At(2025, 3, 5));
}

TEST_F(DateTimeFormatTest, PatternsRoundTrip) {
    // Leap day, month and year ends and the first and last years are the places where a carry
    // would go wrong. The fractions are whole milliseconds, because the patterns keep three digits
    // and anything finer would not come back.
    const DateTime values[] = {At(2024, 2, 29),
                               At(2023, 2, 28, 23, 59, 59),
                               At(2024, 12, 31, 23, 59, 59, 9'990'000),
                               At(2025, 1, 31, 0, 0, 0, 10'000),
                               At(1, 1, 1),
                               At(9999, 12, 31, 23, 59, 59, 9'990'000),
                               At(2025, 4, 30, 12, 0, 0, 5'000'000)};
    // The last pattern has no separators, so reading it depends on fixed field widths, with the
    // fraction as whatever digits remain: "001", "5" or none.
    const char* patterns[] = {IsoUtc, "yyyy-MM-dd HH:mm:ss.fff", "yyyyMMddHHmmssFFF"};
    for (const auto& value : values) {
        for (const char* pattern : patterns) {
            const std::string text = DateTimeFormat::Format(value, pattern);
            const auto back = DateTimeFormat::ParseExact(text, pattern, DateTimeKind::Utc);
            // Stops before an empty result is dereferenced.
            ASSERT_TRUE(back) << pattern << " could not read back " << text;
            EXPECT_EQ(*back, value) << text;
            EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
        }
        const std::string day = DateTimeFormat::Format(value, "yyyyMMdd");
        // The pattern drops the time of day, so only the date part can be expected back.
        EXPECT_EQ(DateTimeFormat::ParseExact(day, "yyyyMMdd"), value.Date()) << day;
    }
}

TEST_F(DateTimeFormatTest, ParseExactRejectsWhatDoesNotFit) {
    struct Row {
        const char* text;
        const char* pattern;
    };
    // The last two rows fail because a letter is left over after March, and because hh takes no
    // hour above 12.
    const Row rows[] = {
        {"2023-02-29", "yyyy-MM-dd"},           // not a leap year
        {"2025-04-31", "yyyy-MM-dd"},           // April has 30 days
        {"2025-13-01", "yyyy-MM-dd"},           // no month 13
        {"2025-3-05", "yyyy-MM-dd"},            // MM needs two digits
        {"2025-03-05 ", "yyyy-MM-dd"},          // trailing text
        {"2025-03-0", "yyyy-MM-dd"},            // short
        {"20250305", "yyyy-MM-dd"},             // missing separators
        {"2025-03-05T24:00:00Z", IsoUtc},       // hour 24
        {"2025-03-05T10:00:00.1234Z", IsoUtc},  // more fraction digits than FFF
        {"2025-03-05T10:00:00.Z", IsoUtc},      // a point with no digits
        {"5 Marchy", "d MMMM"},
        {"13:00 PM", "hh:mm tt"},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(DateTimeFormat::ParseExact(row.text, row.pattern)) << row.text << " as " << row.pattern;
}

TEST_F(DateTimeFormatTest, ParseExactWithoutAYearTakesTheCurrentOne) {
    // 2028 is a leap year, so 29 February exists once the year is taken from the clock. The
    // lower-case month name must match as well.
    WallClock::Set(DateTime(2028, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTimeFormat::ParseExact("29 february", "d MMMM"), At(2028, 2, 29));
    // With no day in the pattern, the first of the month is used.
    EXPECT_EQ(DateTimeFormat::ParseExact("March", "MMMM"), At(2028, 3, 1));
    WallClock::Set(DateTime(2027, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    // The same day does not exist in 2027, so the year has to be filled in before the date is
    // checked.
    EXPECT_FALSE(DateTimeFormat::ParseExact("29 February", "d MMMM"));
}

TEST_F(DateTimeFormatTest, UnsupportedOrBrokenPatternsRaise) {
    // Three of these are malformed: an unclosed quote, a backslash with nothing after it and eight
    // f, one more than a tick can resolve. The others use fields that the formatter does not
    // support.
    for (const char* pattern : {"yyyy-MMM-dd", "ddd", "HH:mm zzz", "yyyy'-MM", "ss\\", "ffffffff", "K"})
        EXPECT_THROW(DateTimeFormat::Format(At(2025, 3, 5), pattern), FormatError) << pattern;
}

TEST_F(DateTimeFormatTest, GeneralTextRoundTrips) {
    const DateTime value = At(2025, 3, 5, 7, 8, 9);
    // The month comes first, so 03/05 is 5 March.
    EXPECT_EQ(DateTimeFormat::ToGeneral(value), "03/05/2025 07:08:09");
    EXPECT_EQ(value.ToString(), "03/05/2025 07:08:09");
    EXPECT_EQ(DateTimeFormat::Parse("03/05/2025 07:08:09"), value);
}

TEST_F(DateTimeFormatTest, ParseReadsIsoAndGeneralForms) {
    // A fraction of .123456789 keeps seven digits, and the eighth, 8, rounds 1'234'567 up to
    // 1'234'568. With .99999999 the carry runs on through the second and the minute, from 10:15:59
    // to 10:16:00.
    struct Row {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    const auto U = DateTimeKind::Utc;
    const auto N = DateTimeKind::Unspecified;
    // Without a zone the fields are kept and the kind is Unspecified. With one, the value is moved
    // to UTC by subtracting the offset: 10:15:30+02:00 becomes 08:15:30, and 23:15:30-03 becomes
    // 02:15:30 on the next day.
    const Row rows[] = {
        {"2025-03-05", At(2025, 3, 5), N},
        {"2025-03-05T10:15:30", At(2025, 3, 5, 10, 15, 30), N},
        {"2025-03-05 10:15", At(2025, 3, 5, 10, 15), N},
        {"2025-03-05T10:15:30Z", At(2025, 3, 5, 10, 15, 30), U},
        {"2025-03-05T10:15:30.5Z", At(2025, 3, 5, 10, 15, 30, 5'000'000), U},
        {"2025-03-05T10:15:30.1234567Z", At(2025, 3, 5, 10, 15, 30, 1'234'567), U},
        // Past seven digits the eighth rounds the tick, carrying into the second if it must.
        {"2025-03-05T10:15:30.123456789Z", At(2025, 3, 5, 10, 15, 30, 1'234'568), U},
        {"2025-03-05T10:15:59.99999999Z", At(2025, 3, 5, 10, 16, 0), U},
        {"2025-03-05T10:15:30,25Z", At(2025, 3, 5, 10, 15, 30, 2'500'000), U},
        {"2025-03-05T10:15:30+02:00", At(2025, 3, 5, 8, 15, 30), U},
        {"2025-03-05T01:15:30-0530", At(2025, 3, 5, 6, 45, 30), U},
        {"2025-03-05T23:15:30-03", At(2025, 3, 6, 2, 15, 30), U},
        {"2024-12-31T23:30:00-01:00", At(2025, 1, 1, 0, 30, 0), U},
        {"  2025-03-05T10:15:30z \n", At(2025, 3, 5, 10, 15, 30), U},
        {"3/5/2025", At(2025, 3, 5), N},
        {"3/5/2025 7:08:09 PM", At(2025, 3, 5, 19, 8, 9), N},
        {"12/31/2024 12:00:00 AM", At(2024, 12, 31), N},
        {"02/29/2024 23:59:59.5", At(2024, 2, 29, 23, 59, 59, 5'000'000), N},
    };
    for (const auto& row : rows) {
        const auto parsed = DateTimeFormat::Parse(row.text);
        ASSERT_TRUE(parsed) << row.text;
        EXPECT_EQ(*parsed, row.expected) << row.text;
        // The kind needs its own check, because equality ignores it: the Utc rows compare equal to
        // values that were built without naming a kind.
        EXPECT_EQ(parsed->Kind(), row.kind) << row.text;
    }
}

// Some rows are well formed but leave the supported years: 00:30 on the first day at +01:00 falls
// before year 1, and the last second of 9999 with eight nines would round up into year 10000.
TEST_F(DateTimeFormatTest, ParseGivesEmptyForUnreadableText) {
    // ISO dates need two-digit months and days, and a time needs at least hours and minutes.
    // Offsets of 15 hours or 60 minutes are refused. Slash dates are read month first with a
    // four-digit year, so 13/01/2025 and 3/5/25 both fail.
    for (const char* text :
         {"", "   ", "tomorrow", "2025-02-30", "2025-03-05T", "2025-03-05T10", "2025-03-05T10:15:30Q",
          "2025-03-05T10:15:30+15:00", "2025-03-05T10:15:30+02:60", "2025-03-05T10:15:30.Z", "2025-3-5",
          "13/01/2025", "3/5/25", "3/5/2025 13:00:00 PM", "0/5/2025", "0001-01-01T00:30:00+01:00",
          "9999-12-31T23:30:00-01:00", "9999-12-31T23:59:59.99999999", "2025-03-05T10:15:61"})
        EXPECT_FALSE(DateTimeFormat::Parse(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
