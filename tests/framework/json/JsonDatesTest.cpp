/*
 * Checks that JsonEditableData keeps dates as text members: AddDate writes a UTC string and
 * GetDate parses it back. The first tests feed date texts in through AddString, the last one goes
 * through AddDate and compares both text and ticks. That last test changes the static local time
 * zone, so it has to reset it before it ends.
 */
#include <gtest/gtest.h>

#include "engine/util/DateTime.h"
#include "engine/util/FormatError.h"
#include "engine/util/LocalTimeZone.h"
#include "framework/json/JsonEditableData.h"

namespace framework {
namespace {

TEST(JsonDatesTest, GetDateReadsTheDateTextWithOrWithoutAFraction) {
    struct Row {
        const char* text;
        engine::DateTime expected;
    };
    // The digits after the point are a decimal fraction, not a count of milliseconds: .5 is 500 ms
    // and .12 is 120 ms.
    const Row rows[] = {
        {"2025-03-07T09:05:03Z", engine::DateTime(2025, 3, 7, 9, 5, 3)},
        {"2025-03-07T09:05:03.5Z", engine::DateTime(2025, 3, 7, 9, 5, 3, 500)},
        {"2025-03-07T09:05:03.12Z", engine::DateTime(2025, 3, 7, 9, 5, 3, 120)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        JsonEditableData data;
        data.AddString("d", row.text);
        ASSERT_TRUE(data.GetDate("d").has_value());
        EXPECT_EQ(data.GetDate("d")->Ticks(), row.expected.Ticks());
    }
}

TEST(JsonDatesTest, GetDateOfAnotherFormIsAnErrorAndOfAMissingMemberNone) {
    JsonEditableData data;
    data.AddString("d", "07/03/2025");
    data.AddNumber("n", 5);
    EXPECT_THROW(data.GetDate("d"), engine::FormatError);
    // A member that is not a string counts as no date, while a string that does not parse throws.
    EXPECT_FALSE(data.GetDate("n").has_value());
    EXPECT_FALSE(data.GetDate("missing").has_value());
}

TEST(JsonDatesTest, GetDateReadsBackWhatAddDateWrote) {
    // With a fixed offset of 3 hours the local 12:05:03.120 below is the same instant as
    // 09:05:03.120 UTC, whatever zone the machine is in.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromHours(3));
    JsonEditableData data;
    const engine::DateTime utc(2025, 3, 7, 9, 5, 3, 120, engine::DateTimeKind::Utc);
    data.AddDate("utc", utc);
    data.AddDate("whole", engine::DateTime(2025, 3, 7, 9, 5, 3, 0, engine::DateTimeKind::Utc));
    data.AddDate("local", engine::DateTime(2025, 3, 7, 12, 5, 3, 120, engine::DateTimeKind::Local));
    EXPECT_EQ(*data.GetString("utc"), "2025-03-07T09:05:03.12Z");
    EXPECT_EQ(*data.GetString("whole"), "2025-03-07T09:05:03Z");
    EXPECT_EQ(data.GetDate("utc")->Ticks(), utc.Ticks());
    EXPECT_EQ(data.GetDate("local")->Ticks(), utc.Ticks()) << "converted to UTC when written";
    engine::LocalTimeZone::Reset();
}

}  // namespace
}  // namespace framework
