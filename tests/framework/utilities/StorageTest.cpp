/*
 * Checks, against a real temporary folder, that string values kept per key survive a write and
 * read unchanged, that absent keys are quiet, and that failures end in a log line and an empty
 * read. Each test begins by resetting static state and pointing the persistent data path at the
 * fixture's folder, so storage calls resolve their files there while the capture collects what
 * they report.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/files/LogCapture.h"
#include "engine/files/Paths.h"
#include "engine/files/TempFolder.h"
#include "framework/core/StaticState.h"
#include "framework/utilities/Storage.h"

namespace {

using engine::LogType;
using framework::Storage;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        framework::StaticState::ResetAll();
        engine::Paths::SetPersistentDataPath(data.Path());
    }
    void TearDown() override { engine::Paths::Reset(); }
    test::TempFolder data;
    test::LogCapture log;
};

TEST_F(StorageTest, AValueRoundTripsByteForByteInItsOwnFile) {
    const std::string value = R"({"deviceId":"Ünï-コード-😀"})";
    Storage::SetValue("CKeySettings", value);
    const fs::path file = data / "keychain-CKeySettings.dat";
    EXPECT_EQ(Storage::GetPath("CKeySettings"), file);
    EXPECT_EQ(Bytes(file), value) << "UTF-8, no byte-order mark, no terminator";
    EXPECT_EQ(Storage::GetValue("CKeySettings"), value);

    Storage::SetValue("CKeySettings", "second");
    EXPECT_EQ(Storage::GetValue("CKeySettings"), "second");
    Storage::DeleteValue("CKeySettings");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StorageTest, MissingKeysReadEmptyAndDeleteQuietly) {
    EXPECT_EQ(Storage::GetValue("never"), "");
    Storage::DeleteValue("never");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StorageTest, FailuresLogTheErrorAndEndTheCall) {
    // A directory standing where the value's file would be makes both this read and the write at
    // the end fail.
    fs::create_directories(data / "keychain-folder.dat");
    EXPECT_EQ(Storage::GetValue("folder"), "");
    EXPECT_EQ(log.Count(LogType::Info, "Storage: could not read"), 1) << "the error's own message";

    int refusals = 0;
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length, so the key with an embedded NUL arrives whole instead
    // of ending at "nul".
    for (std::string_view key : {"../escape"sv, "a/b"sv, "x\\y"sv, "nul\0x"sv}) {
        Storage::SetValue(key, "v");
        EXPECT_EQ(Storage::GetValue(key), "") << key;
        // The set and the get each log once, so the running total goes 2, 4, 6, 8.
        refusals += 2;
        EXPECT_EQ(log.Count(LogType::Info, "names no file of the data folder"), refusals) << key;
    }
    EXPECT_FALSE(fs::exists(data.Path().parent_path() / "keychain-.dat"));
    EXPECT_FALSE(fs::exists(data / "keychain-a"));

    Storage::SetValue("folder", "x");
    EXPECT_EQ(log.Count(LogType::Info, "Storage: could not write"), 1);
}

}  // namespace
