#include <gtest/gtest.h>

#include <string>

#include "engine/util/FormatError.h"
#include "engine/util/SeededRandom.h"
#include "framework/json/DateTimeParser.h"

namespace framework {
namespace {

// Mutated date texts: every one either reads or raises a format error, and whatever reads writes
// back to text that reads as the same instant, to the millisecond.
TEST(DateTimeParserRobustnessTest, MutatedTextsReadOrFailCleanlyAndRoundTrip) {
    const std::string seeds[] = {"2025-03-07T09:05:03Z", "2025-03-07T09:05:03.1234567Z", "2024-02-29T23:59:59.9Z",
                                 "2025-03-07T09:05:03+02:00", "03/07/2025 09:05:03", "0001-01-01T00:00:00Z"};
    const std::string alphabet = "0123456789-:.TZ+ /x\x01\xff";
    engine::SeededRandom random(20251227);
    int read = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = seeds[random.Next(static_cast<int>(std::size(seeds)))];
        const int edits = 1 + random.Next(4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const auto at = static_cast<std::size_t>(random.Next(static_cast<int>(text.size())));
            const char c = alphabet[random.Next(static_cast<int>(alphabet.size()))];
            switch (random.Next(3)) {
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: text.erase(at, 1); break;
            }
        }
        try {
            const engine::DateTime date = DateTimeParser::From(text);
            ++read;
            const std::string written = DateTimeParser::To(date);
            // The text keeps milliseconds; a finer fraction read from a zone-less text is cut.
            const std::int64_t millisecondTicks = date.Ticks() - date.Ticks() % 10000;
            EXPECT_EQ(DateTimeParser::From(written).Ticks(), millisecondTicks) << text << " -> " << written;
        } catch (const engine::FormatError&) {
            ++refused;
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace framework
