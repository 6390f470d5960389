/*
 * Does the calendar arithmetic behind DateTime: fields become one count of 100-ns ticks, and the
 * date fields are worked out again from that count on each request. The constructors that take
 * values go through TicksFromFields or CheckedTicks, which throw before an out-of-range object can
 * exist. Adding returns through those constructors, while zone conversion clamps its result first.
 * DaysFromCivil and CivilFromDays are inverses and must be changed together.
 */
#include "engine/util/DateTime.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/util/DateTimeFormat.h"
#include "engine/util/LocalTimeZone.h"

namespace engine {

namespace {

// Days from 0001-01-01 to the given civil date (the era arithmetic of the usual days-from-civil).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. 0001-01-01 gives y 0 and doy 306, and so day 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;  // years are >= 0 here
    const int yoe = y - era * 400;
    // With months counted from March as 0, (153 * m + 2) / 5 is the number of days before month m:
    // 0, 31, 61, 92 and so on.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 306 days separate 0000-03-01 (day 0 of this count) from 0001-01-01.
    return static_cast<std::int64_t>(era) * 146097 + doe - 306;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // Taking the leap days out first keeps the division by 365 from running into the next year:
    // the last day of an era, 146096, gives 145999 / 365 = 399, where the plain division would
    // give 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Day 306 gives mp 10, hence day 1 and month 1; for January and February the year then moves
    // on by one.
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    const int year = static_cast<int>(era * 400 + yoe) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

std::int64_t CheckedTicks(std::int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range(std::string("DateTime: ") + what + " falls outside years 1-9999");
    return ticks;
}

std::int64_t TicksFromFields(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Must come before the arithmetic, which would turn a 31 April into 1 May without complaint.
    if (!DateTime::IsValid(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("DateTime: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " " + std::to_string(hour) + ":" +
                                std::to_string(minute) + ":" + std::to_string(second) + "." +
                                std::to_string(millisecond) + " is not a valid date and time");
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : _ticks(CheckedTicks(ticks, "ticks")), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : _ticks(TicksFromFields(year, month, day, 0, 0, 0, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(TicksFromFields(year, month, day, hour, minute, second, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _ticks(TicksFromFields(year, month, day, hour, minute, second, millisecond)), _kind(kind) {}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range("DateTime::DaysInMonth: no month " + std::to_string(month) + " in year " +
                                std::to_string(year));
    // February is listed with 28 days; the leap day is added by the test below. Month has been
    // checked, so the index stays within 0 to 11.
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // The year and month tests must stay ahead of DaysInMonth, which throws for a bad one;
    // stopping early makes the answer false instead.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t MinMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t MaxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    // Checking before the multiplication below also keeps it from overflowing.
    if (milliseconds < MinMs || milliseconds > MaxMs)
        throw std::out_of_range("DateTime::FromUnixMilliseconds: " + std::to_string(milliseconds) +
                                " ms falls outside years 1-9999");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t ticks =
        (_kind == DateTimeKind::Local ? ToUniversalTime() : *this)._ticks - UnixEpochTicks;
    // Division truncates towards zero, so a time before 1970 with a remainder needs one less: -1
    // tick gives 0, then -1, while -10000 ticks give exactly -1.
    const std::int64_t ms = ticks / TimeSpan::TicksPerMillisecond;
    return ticks % TimeSpan::TicksPerMillisecond < 0 ? ms - 1 : ms;
}

int DateTime::Year() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay).day;
}

// Sunday is 0 in the enum, so day 0 of the count has to give 1.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = _ticks / TimeSpan::TicksPerDay;
    // The difference is 0 on 1 January, hence the + 1; 1 February gives 32.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind);
}

// The limits are compared by subtraction because the sum itself could overflow. CheckedTicks gets
// -1 only to make it throw.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both operands are bounded, so the overflow check is a range check.
    if (ticks > MaxTicks - _ticks || ticks < -_ticks) CheckedTicks(-1, "the sum");
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddDays(double days) const {
    return Add(TimeSpan::FromDays(days));
}
DateTime DateTime::AddHours(double hours) const {
    return Add(TimeSpan::FromHours(hours));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return Add(TimeSpan::FromMinutes(minutes));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return Add(TimeSpan::FromSeconds(seconds));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return Add(TimeSpan::FromMilliseconds(milliseconds));
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // The offset can carry a time near either end out of range; without Clamp the constructor
    // would throw.
    return DateTime(Clamp(_ticks + LocalTimeZone::OffsetAt(*this).Ticks()), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // These ticks are wall time, not UTC, so the offset is looked up with OffsetForLocal and
    // subtracted, the reverse of ToLocalTime.
    return DateTime(Clamp(_ticks - LocalTimeZone::OffsetForLocal(*this).Ticks()), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return DateTimeFormat::ToGeneral(*this);
}

}  // namespace engine
