/*
 * Runs each file of the JSON corpus directory through json_round_trip::Fault, which reports
 * trouble as text and success as an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/JsonRoundTrip.h"

namespace {

// The fuzz target's seeds, replayed by every build whatever the compiler.
TEST(JsonCorpusReplayTest, EverySeedReadsOrFailsCleanlyAndRoundTrips) {
    const std::filesystem::path corpus =
        std::filesystem::path(QUADRELLE_TEST_DATA).parent_path() / "fuzz" / "corpus" / "json_converter";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode hands over the bytes as stored, without line-end translation.
        std::ifstream file(entry.path(), std::ios::binary);
        std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(json_round_trip::Fault(input), "") << entry.path().filename();
        ++replayed;
    }
    // Without a minimum, an empty directory would pass with nothing tested.
    EXPECT_GE(replayed, 20) << "seed corpus missing from " << corpus;
}

}  // namespace
