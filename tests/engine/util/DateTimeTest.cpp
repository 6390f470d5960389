/*
 * Pins down DateTime, TimeSpan and LocalTimeZone with fixed dates whose results can be worked out
 * by hand. The early tests cover tick counts, calendar fields, arithmetic and Unix milliseconds on
 * values that need no time zone. The zone tests then steer local time in one of two ways: a fixed
 * offset set through LocalTimeZone, which the fixture clears after each test, or the TZ
 * environment variable, which a scoped object sets and puts back. Both are shared state, so a
 * leftover from one test could change the outcome of the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/TimeSpan.h"

namespace engine {
namespace {

// Clears the zone override after each test. TearDown also runs when a test body has failed, so a
// fixed offset cannot leak into SystemZoneFollowsSummerTime, which needs the system zone.
class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override { LocalTimeZone::Reset(); }
};

TEST_F(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond is 10,000 ticks, so 9999 ticks on top of .999 reach the very last tick before
    // year 10000.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 2).Ticks(), TimeSpan::TicksPerDay);
}

TEST_F(DateTimeTest, FieldsRoundTripAcrossLeapDaysAndMonthEnds) {
    struct Row {
        int year, month, day, hour, minute, second, millisecond;
    };
    // The rows sit on the edges of the leap rule: 1600 and 2000 divide by 400 and have a 29
    // February, while 1900 divides by 100 only, so its February ends on the 28th. The first and
    // last rows are the ends of the supported range, to the millisecond.
    const Row rows[] = {
        {1, 1, 1, 0, 0, 0, 0},        {1600, 2, 29, 12, 0, 0, 0},     {1900, 2, 28, 23, 59, 59, 999},
        {2000, 2, 29, 6, 30, 0, 500}, {2024, 2, 29, 1, 2, 3, 4},      {2024, 12, 31, 23, 59, 59, 0},
        {2025, 3, 1, 0, 0, 0, 0},     {2025, 4, 30, 10, 15, 30, 123}, {9999, 12, 31, 23, 59, 59, 999}};
    for (const auto& r : rows) {
        const DateTime t(r.year, r.month, r.day, r.hour, r.minute, r.second, r.millisecond);
        const std::string name =
            std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day);
        EXPECT_EQ(t.Year(), r.year) << name;
        EXPECT_EQ(t.Month(), r.month) << name;
        EXPECT_EQ(t.Day(), r.day) << name;
        EXPECT_EQ(t.Hour(), r.hour) << name;
        EXPECT_EQ(t.Minute(), r.minute) << name;
        EXPECT_EQ(t.Second(), r.second) << name;
        EXPECT_EQ(t.Millisecond(), r.millisecond) << name;
    }
}

TEST_F(DateTimeTest, CalendarFacts) {
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), DayOfWeek::Tuesday);
    // One second before midnight: the time of day must not push the weekday on to Thursday.
    EXPECT_EQ(DateTime(2025, 3, 5, 23, 59, 59).DayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January plus 28 of February make 1 March day 60 in a common year; a leap year
    // would give 61.
    EXPECT_EQ(DateTime(2025, 3, 1).DayOfYear(), 60);

    struct Row {
        int year, month, days;
    };
    const Row rows[] = {{2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28}, {2000, 2, 29},
                        {2025, 4, 30}, {2025, 12, 31}, {2025, 1, 31}, {2025, 9, 30}};
    for (const auto& r : rows)
        EXPECT_EQ(DateTime::DaysInMonth(r.year, r.month), r.days) << r.year << "-" << r.month;
    EXPECT_THROW(DateTime::DaysInMonth(2025, 13), std::out_of_range);
    // Years start at 1, so year 0 is rejected although the month is valid.
    EXPECT_THROW(DateTime::DaysInMonth(0, 1), std::out_of_range);
}

TEST_F(DateTimeTest, InvalidFieldsThrow) {
    // 2023 is a common year: the day is checked against the length of that month in that year, not
    // against a fixed 31.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // A single 64-bit argument is a tick count. This one and the next lie one tick outside the two
    // ends of the range.
    EXPECT_THROW(DateTime(std::int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticCrossesMonthAndYearEnds) {
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    // 43,200 seconds are 12 hours, so noon on the last day of the year lands exactly on midnight
    // of 1 January.
    EXPECT_EQ(DateTime(2024, 12, 31, 12, 0, 0).AddSeconds(43200), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2025, 3, 1).AddDays(-1), DateTime(2025, 2, 28));
    // Fractions of a second survive: a second has 10,000,000 ticks, so half of one is 5,000,000.
    EXPECT_EQ(DateTime(2025, 1, 1).AddSeconds(0.5).Ticks() - DateTime(2025, 1, 1).Ticks(), 5'000'000);
    EXPECT_EQ(DateTime(2025, 1, 1).AddDays(0.5), DateTime(2025, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2025, 1, 1).AddTicks(1).SubsecondTicks(), 1);
    // February 2025 has 28 days: two days from the 26th to the 28th, then five into March.
    EXPECT_EQ(DateTime(2025, 3, 5) - DateTime(2025, 2, 26), TimeSpan::FromDays(7));
    EXPECT_EQ(DateTime(2025, 3, 5) + TimeSpan(1, 30, 0), DateTime(2025, 3, 5, 1, 30, 0));

    // Arithmetic and Date() have to carry the kind along. Because equality ignores it, the kind
    // gets its own check next to the value.
    const DateTime utc(2025, 3, 5, 17, 45, 12, DateTimeKind::Utc);
    EXPECT_EQ(utc.AddDays(3).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Date(), DateTime(2025, 3, 5));
    EXPECT_EQ(utc.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.TimeOfDay(), TimeSpan(17, 45, 12));

    // Stepping past either end throws and does not clamp, unlike the local time conversions
    // further down.
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    // 1e300 days cannot be expressed in 64-bit ticks at all, so this raises overflow_error and not
    // the out_of_range of a date that is merely too late.
    EXPECT_THROW(DateTime::MaxValue().AddDays(1e300), std::overflow_error);
}

TEST_F(DateTimeTest, EqualityIgnoresTheKind) {
    // Only the ticks are compared. The other tests rely on this when they hold a Utc or Local
    // result against a DateTime built without a kind.
    EXPECT_EQ(DateTime(2025, 1, 1, DateTimeKind::Utc), DateTime(2025, 1, 1, DateTimeKind::Local));
    EXPECT_LT(DateTime(2025, 1, 1), DateTime(2025, 1, 1).AddTicks(1));
}

TEST_F(DateTimeTest, UnixMillisecondsRoundTrip) {
    const DateTime epoch = DateTime::FromUnixMilliseconds(0);
    EXPECT_EQ(epoch, DateTime(1970, 1, 1));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1741169730123), DateTime(2025, 3, 5, 10, 15, 30, 123));
    EXPECT_EQ(DateTime(2025, 3, 5, 10, 15, 30, 123, DateTimeKind::Utc).ToUnixMilliseconds(), 1741169730123);
    // Negative input counts back from the epoch, so -1 is the last millisecond of 1969.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), DateTime(1969, 12, 31, 23, 59, 59, 999));
    // Towards the past: one tick before the epoch is in millisecond -1.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc).ToUnixMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-62135596800000), DateTime::MinValue());
    // The last whole millisecond is 9999 ticks short of MaxValue, hence the comparison with a date
    // spelled out to .999.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(253402300799999), DateTime(9999, 12, 31, 23, 59, 59, 999));
    // One millisecond beyond each of the two limits accepted above.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62135596800001), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(253402300800000), std::out_of_range);
}

TEST_F(DateTimeTest, LocalTimeUsesTheZoneOverride) {
    // A fixed offset makes the results independent of the machine's own zone. With +5:30, 20:00
    // UTC becomes 01:30 on the following day, so the date has to change as well.
    LocalTimeZone::SetFixedOffset(TimeSpan(5, 30, 0));
    const DateTime utc(2025, 3, 5, 20, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2025, 3, 6, 1, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A Local time converted to Unix milliseconds goes through UTC.
    EXPECT_EQ(local.ToUnixMilliseconds(), utc.ToUnixMilliseconds());
    // Unspecified reads as UTC going local, and as local going UTC.
    EXPECT_EQ(DateTime(2025, 3, 5, 20, 0, 0).ToLocalTime(), local);
    EXPECT_EQ(DateTime(2025, 3, 6, 1, 30, 0).ToUniversalTime(), utc);
    // Conversions of the same kind change nothing.
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // Clamped at the ends of the range.
    EXPECT_EQ(DateTime::MaxValue().WithKind(DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue());
    // 01:00 on the first day minus five hours would fall before year 1, so the result stops at
    // MinValue.
    LocalTimeZone::SetFixedOffset(-TimeSpan(5, 0, 0));
    EXPECT_EQ(DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime::MinValue());
}

// Points the process at a zone of the system database for one test.
class ScopedTz {
public:
    // Remembers the current TZ before replacing it, so the destructor can put it back.
    explicit ScopedTz(const char* zone) {
        // The text is copied into a std::string because the pointer from getenv may no longer be
        // valid after setenv changes the variable.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the new TZ now; localtime_r, for one, is not required to do so
        // by itself.
        tzset();
    }
    // Restores the earlier state on leaving the scope, then calls tzset again so the C library
    // does not keep the test's zone.
    ~ScopedTz() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. That differs from TZ set to an empty text, so the
    // destructor unsets the variable in that case.
    std::optional<std::string> _old;
};

TEST_F(DateTimeTest, SystemZoneFollowsSummerTime) {
    // Without the zone files the C library cannot resolve these names and the offsets would be
    // wrong, so the test is skipped instead of failing.
    if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York") ||
        !std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no zone database";
    {
        // No override is active here, so LocalTimeZone follows TZ. The block ends the object's
        // life before Berlin is set, and each zone starts from the original environment.
        ScopedTz tz("America/New_York");
        // The offset is what is added to UTC to get local time, so it is negative west of
        // Greenwich: -5 hours in winter, -4 in summer.
        EXPECT_EQ(LocalTimeZone::OffsetAt(DateTime(2025, 1, 15, 12, 0, 0)), -TimeSpan(5, 0, 0));
        EXPECT_EQ(LocalTimeZone::OffsetAt(DateTime(2025, 7, 15, 12, 0, 0)), -TimeSpan(4, 0, 0));
        EXPECT_EQ(DateTime(2025, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(),
                  DateTime(2025, 7, 15, 8, 0, 0));
        EXPECT_EQ(DateTime(2025, 7, 15, 8, 0, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2025, 7, 15, 12, 0, 0));
        // 02:30 on 9 March 2025 never happened (02:00 jumped to 03:00): standard time applies.
        EXPECT_EQ(DateTime(2025, 3, 9, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2025, 3, 9, 7, 30, 0));
        // 01:30 on 2 November 2025 happened twice: standard time, the later one.
        EXPECT_EQ(DateTime(2025, 11, 2, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2025, 11, 2, 6, 30, 0));
    }
    {
        // East of Greenwich the repeated hour's standard offset is the smaller one as well.
        ScopedTz tz("Europe/Berlin");
        // 02:30 occurred at both +2 and +1 that night. Standard time, +1, gives 01:30 UTC; summer
        // time would have given 00:30.
        EXPECT_EQ(DateTime(2025, 10, 26, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2025, 10, 26, 1, 30, 0));
        // Just after the repeated hour the time is unambiguous, and +1 applies.
        EXPECT_EQ(DateTime(2025, 10, 26, 3, 30, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2025, 10, 26, 2, 30, 0));
    }
}

TEST(TimeSpanTest, ComponentsTotalsAndText) {
    // Five arguments run from days down to milliseconds. Three are hours, minutes and seconds, and
    // a single one is a tick count.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    // The sign belongs to each component, so negating the span gives -2 hours and not a positive
    // remainder.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // The exact product is 1,234,567.8 ticks; cutting it off would give 1,234,567.
    EXPECT_EQ(TimeSpan::FromSeconds(0.12345678).Ticks(), 1'234'568);  // to the nearest tick
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);

    struct Row {
        TimeSpan span;
        const char* text;
    };
    // Days appear only when there are some, and the fraction is either absent or seven digits
    // long, one per tick. INT64_MIN is the hard case: its magnitude does not fit in int64, so the
    // text cannot be made by simply negating the tick count.
    const Row rows[] = {
        {TimeSpan(), "00:00:00"},           {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {-TimeSpan(0, 0, 1), "-00:00:01"},  {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(23, 59, 59), "23:59:59"}, {TimeSpan(INT64_MIN), "-10675199.02:48:05.4775808"}};
    for (const auto& row : rows) EXPECT_EQ(row.span.ToString(), row.text) << row.text;
}

}  // namespace
}  // namespace engine
