/*
 * Checks loading, saving and listing through FileSystem with real files in two temporary folders,
 * one registered as the streaming assets folder and one outside it. Small helpers read and write
 * raw bytes, so the tests see exactly what is on disk. Failures come out in different ways: Load
 * quietly gives a default, ReadAllText throws for a missing local file, and a refused location
 * gives an empty result and a log line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/FileNotFound.h"
#include "engine/files/LogCapture.h"
#include "engine/files/Paths.h"
#include "engine/files/TempFolder.h"
#include "framework/core/StaticState.h"
#include "framework/io/FileSystem.h"

namespace {

using engine::LogType;
using framework::FileSystem;
namespace fs = std::filesystem;

// Load hands back a Level with these initial values when it cannot read one.
struct Level {
    int number = 0;
    std::optional<std::string> theme;
    double speed = 1.0;
    // The saved keys come in this order, and the byte comparisons depend on it.
    static constexpr std::tuple JsonMembers{
        engine::json::Member("number", &Level::number),
        engine::json::Member("theme", &Level::theme),
        engine::json::Member("speed", &Level::speed),
    };
};

// Binary mode keeps line endings and a byte-order mark as they are. A file that cannot be opened
// reads as empty text.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // before the next call looks for them.
    std::ofstream(path, std::ios::binary) << bytes;
}

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        framework::StaticState::ResetAll();
        engine::Paths::SetStreamingAssetsPath(assets.Path());
    }
    void TearDown() override {
        // The path is global, so it is reset here, before the folder member it points to is
        // destroyed.
        engine::Paths::Reset();
        framework::StaticState::ResetAll();
    }
    test::TempFolder assets;
    test::TempFolder elsewhere;
    test::LogCapture log;
};

TEST_F(FileSystemTest, LoadGivesTheDefaultForAMissingEmptyOrBadFileWithoutALogLine) {
    Put(elsewhere / "empty.json", "");
    // Well-formed JSON, but with text where a number belongs, so it fails when it is converted and
    // not when it is parsed.
    Put(elsewhere / "bad.json", R"({"number": "x"})");
    for (const char* name : {"missing.json", "empty.json", "bad.json"}) {
        const Level level = FileSystem::Load<Level>((elsewhere / name).string());
        EXPECT_EQ(level.number, 0) << name;
        // A number of 0 could also come from a real file; an empty optional shows that nothing was
        // loaded.
        EXPECT_EQ(FileSystem::Load<std::optional<Level>>((elsewhere / name).string()), std::nullopt) << name;
    }
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_THROW(FileSystem::ReadAllText((elsewhere / "missing.json").string()), engine::FileNotFound);
}

TEST_F(FileSystemTest, SaveWritesTheDefaultFormReplacingTheFileAndMakingItsFolder) {
    const fs::path file = elsewhere / "deep" / "folder" / "level.json";
    FileSystem::Save(file.string(), Level{3, std::nullopt, 2.0});
    // A null member is still written, and a whole number in a double keeps its decimal part.
    EXPECT_EQ(Bytes(file), R"({"number":3,"theme":null,"speed":2.0})");
    FileSystem::Save(file.string(), Level{4, "sea", 0.5});
    EXPECT_EQ(Bytes(file), R"({"number":4,"theme":"sea","speed":0.5})");
    EXPECT_EQ(FileSystem::Load<Level>(file.string()).theme, "sea");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";

    // A file already has the name that Save needs for a folder, so the folder cannot be made and
    // the error reaches the caller.
    Put(elsewhere / "blocker", "a file where a folder should be");
    EXPECT_THROW(FileSystem::Save((elsewhere / "blocker" / "x.json").string(), Level{}), std::runtime_error);
}

TEST_F(FileSystemTest, TheLevelListKeepsEmptyNames) {
    // The text is cut at each bar and nothing is dropped: two bars in a row give an empty name
    // between them, and a bar at the end gives an empty last name. A missing list gives no names
    // at all.
    Put(assets / "levels" / "levels.txt", "a|b||c");
    EXPECT_EQ(FileSystem::GetFileNames((assets / "levels").string()),
              (std::vector<std::string>{"a", "b", "", "c"}));
    Put(assets / "trailing" / "levels.txt", "a|");
    EXPECT_EQ(FileSystem::GetFileNames((assets / "trailing").string()), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(FileSystem::GetFileNames((assets / "none").string()).empty());
}

TEST_F(FileSystemTest, OnlyLocalFilesAreReadNeverANetworkLocation) {
    // Starts with the three bytes of the UTF-8 byte-order mark, which would otherwise end up in
    // front of the JSON text.
    Put(assets / "Shop.json", "\xEF\xBB\xBF{\"shop\":1}");
    Put(assets / "levels" / "levels.txt", "x|y");
    Put(elsewhere / "secret.json", "{}");
    const std::string inside = "file://" + (assets / "Shop.json").string();
    EXPECT_EQ(FileSystem::ReadAllText(inside), "{\"shop\":1}") << "the byte-order mark is dropped";
    EXPECT_TRUE(FileSystem::Exists(inside));
    EXPECT_EQ(FileSystem::GetFileNames("file://" + (assets / "levels").string()),
              (std::vector<std::string>{"x", "y"}));
    // Accepted locations log nothing, so the count of refusals below starts from zero.
    EXPECT_TRUE(log.Lines().empty());

    struct Row {
        const char* name;
        std::string path;
    };
    // The climbing path begins with the assets folder's own path, so comparing the start of the
    // text is not enough; the ".." has to be resolved first.
    const Row refused[] = {
        {"web address", "https://example.com/Shop.json"},
        {"file outside the assets", "file://" + (elsewhere / "secret.json").string()},
        {"climbing out",
         "file://" + (assets / ".." / fs::path(elsewhere.Path()).filename() / "secret.json").string()},
        {"relative file location", "file://Shop.json"},
    };
    int refusals = 0;
    for (const auto& row : refused) {
        EXPECT_EQ(FileSystem::ReadAllText(row.path), "") << row.name;
        EXPECT_FALSE(FileSystem::Exists(row.path)) << row.name;
        EXPECT_TRUE(FileSystem::GetFileNames(row.path).empty()) << row.name;
        EXPECT_EQ(FileSystem::Load<std::optional<Level>>(row.path), std::nullopt) << row.name;
        // Each of the four calls above logs one line and the log is not cleared between rows, so
        // 4, 8, 12 and 16 lines are expected in turn.
        refusals += 4;
        EXPECT_EQ(log.Count(LogType::Info, "only local files are read"), refusals) << row.name;
    }
}

}  // namespace
