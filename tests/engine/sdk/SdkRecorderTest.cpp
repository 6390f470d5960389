/*
 * Records calls through the engine's recorder and reads the files back after each step, while the
 * recorder is still running. The row table checks routing by service and masking, then the same
 * recorder is moved to another folder, and finally a restarted engine returns to the first one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SdkFixture.h"

namespace engine::sdk {
namespace {

// The record files stay open through the run: each line must still be in its file at once, in
// its service's file, and a new folder must take the lines that follow.
class SdkRecorderTest : public testing::SdkFixture {
protected:
    // Opens the file anew on each call, so it sees just what has reached the file. A missing file
    // gives an empty list, and a half-written line makes the parse throw.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(SdkRecorderTest, EachLineIsInItsServicesFileAsSoonAsItIsRecorded) {
    const auto folder = data->path / "sdk";
    const struct {
        const char* service;
        const char* call;
        std::size_t adsLines, storeLines;
    } rows[] = {
        {"ads", "Show", 1, 0},
        {"store", "Buy", 1, 1},
        {"ads", "Close", 2, 1},
    };
    // The counts are running totals over the rows: 1 and 0, then 1 and 1, then 2 and 1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        Recorder().Record(row.service, row.call, {{"placement", "level"}, {"token", "t0ken"}, {"total_token", 35}});
        const auto ads = Lines(folder / "ads.jsonl");
        const auto store = Lines(folder / "store.jsonl");
        ASSERT_EQ(ads.size(), row.adsLines);
        ASSERT_EQ(store.size(), row.storeLines);
        const auto& last = std::string(row.service) == "ads" ? ads.back() : store.back();
        EXPECT_EQ(last["call"], row.call);
        EXPECT_EQ(last["request"]["token"], "***");
        EXPECT_EQ(last["request"]["total_token"], 35) << "a count is no credential";
    }

    const auto moved = data->path / "elsewhere";
    Recorder().SetDirectory(moved);
    Recorder().Record("ads", "Show", nullptr);
    EXPECT_EQ(Lines(moved / "ads.jsonl").size(), 1u);
    EXPECT_EQ(Lines(folder / "ads.jsonl").size(), 2u) << "the old folder takes no more";

    Restart();
    Recorder().SetDirectory(folder);
    Recorder().Record("ads", "Show", nullptr);
    // Two lines from the first run plus this one make three; a truncated file would hold one.
    EXPECT_EQ(Lines(folder / "ads.jsonl").size(), 3u) << "a new run appends";
}

}  // namespace
}  // namespace engine::sdk
