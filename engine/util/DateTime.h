#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "engine/util/TimeSpan.h"

namespace engine {

// Whether a DateTime is a UTC time, a local wall time, or not said.
enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A proleptic Gregorian date and time, years 1 to 9999, in 100-ns ticks from 0001-01-01 00:00,
// with a kind. Comparison and equality look at the ticks only, never the kind.
// Out-of-range construction or arithmetic throws std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

    // 0001-01-01 00:00, Unspecified.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1-12 or a year outside 1-9999.
    static int DaysInMonth(int year, int month);
    // True when the fields name a real date and time (year 1-9999, the day within its month).
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Server times arrive as Unix milliseconds; the result is Utc.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    // A Local time is converted to UTC first; Unspecified is taken as UTC. Rounds towards the past.
    std::int64_t ToUnixMilliseconds() const;

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    // Ticks within the second, 0 to 9 999 999.
    int SubsecondTicks() const { return static_cast<int>(_ticks % TimeSpan::TicksPerSecond); }
    engine::DayOfWeek DayOfWeek() const;
    // 1 to 366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Fractional amounts round to the nearest tick; the kind is kept.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    // Local and UTC through LocalTimeZone. ToLocalTime takes Unspecified as UTC; ToUniversalTime
    // takes it as local. Results past either end of the range are clamped to it.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // The same ticks with another kind.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

    // The general text, "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
