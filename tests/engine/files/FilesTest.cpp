/*
 * Checks reading, writing, listing and deleting through Files against a real temporary folder.
 * Each test makes its own folder, and those that expect a failure also capture the log to see
 * whether and how it was reported. Raw byte helpers go around Files where the exact contents on
 * disk matter. One test lowers the file size limit of the whole process for a moment to make a
 * write fail partway.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/files/FileNotFound.h"
#include "engine/files/Files.h"
#include "engine/files/LogCapture.h"
#include "engine/files/TempFolder.h"

namespace {

using engine::Files;
using engine::LogType;
using namespace std::string_literals;

// Reads without Files, so a byte order mark would show up here instead of being dropped. A file
// that can't be opened gives an empty string.
std::string RawBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file on
// return. Parent folders are not made.
void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes the kernel refuse file growth past `bytes` while it lives; the write fails with EFBIG.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard one is kept, so the destructor can raise the soft
    // one again without privileges. SIGXFSZ must be ignored as well, because by default it ends
    // the process before the write can return its error.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        rlimit limited = _saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        _savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _savedHandler);
    }

private:
    rlimit _saved{};
    void (*_savedHandler)(int) = nullptr;
};

TEST(FilesTest, ReadOfAMissingFileThrowsAndTryReadGivesEmpty) {
    test::TempFolder folder;
    auto missing = folder / "nowhere.json";
    EXPECT_THROW(Files::ReadAllText(missing), engine::FileNotFound);
    // A missing parent folder counts as a missing file too.
    EXPECT_THROW(Files::ReadAllText(folder / "no-folder" / "x.txt"), engine::FileNotFound);
    test::LogCapture log;
    EXPECT_EQ(Files::TryReadAllText(missing), "");
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is an expected case, not worth a log line";
}

TEST(FilesTest, ReadOfAFolderIsAnErrorButNotFileNotFound) {
    test::TempFolder folder;
    // The two handlers tell the cases apart: FileNotFound fails the test, another runtime_error
    // passes it, and no exception at all runs into FAIL.
    try {
        Files::ReadAllText(folder.Path());
        FAIL() << "reading a folder succeeded";
    } catch (const engine::FileNotFound&) {
        FAIL() << "a folder is there, so it is not FileNotFound";
    } catch (const std::runtime_error&) {
    }
    test::LogCapture log;
    EXPECT_EQ(Files::TryReadAllText(folder.Path()), "");
    // Unlike a missing file, a folder in the file's place gives a warning that names the path,
    // though the result is empty in both cases.
    EXPECT_EQ(log.Count(LogType::Warning, folder.Path().string()), 1);
}

TEST(FilesTest, WritesUtf8WithoutAByteOrderMarkAndReadsBackThroughOne) {
    test::TempFolder folder;
    auto file = folder / "deep" / "er" / "text.txt";
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and \x9Fe would be one escape.
    ASSERT_TRUE(Files::WriteAllText(file,
                                    "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F"
                                    "e\n"));
    EXPECT_EQ(RawBytes(file),
              "gr\xC3\xBC\xC3\x9F"
              "e\n")
        << "the mark is dropped and parents are made";

    // UTF-16 little endian: after the mark FF FE come g, r and FC 00, which is ü and reads back as
    // C3 BC. The s suffix keeps the zero bytes, where a plain literal would end at the first one.
    WriteRaw(file, "\xFF\xFEg\0r\0\xFC\0"s);
    EXPECT_EQ(Files::ReadAllText(file), "gr\xC3\xBC");
}

TEST(FilesTest, WriteReplacesTheWholeFile) {
    test::TempFolder folder;
    auto file = folder / "save.json";
    // The first text is the longer one, so a write that failed to cut the old contents would leave
    // a visible tail.
    ASSERT_TRUE(Files::WriteAllText(file, "a much longer first version"));
    ASSERT_TRUE(Files::WriteAllText(file, "short"));
    EXPECT_EQ(Files::ReadAllText(file), "short");
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"save.json"}) << "no temporary is left";
}

TEST(FilesTest, FailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    test::TempFolder folder;
    auto file = folder / "save.json";
    ASSERT_TRUE(Files::WriteAllText(file, "old contents"));
    test::LogCapture log;
    {
        // 64 KiB against a limit of 4096 bytes can't be written in full. The inner block lifts the
        // limit before the checks, since it applies to every file the process writes, including
        // redirected test output.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(Files::WriteAllText(file, std::string(64 * 1024, 'x')));
    }
    EXPECT_EQ(log.Count(LogType::Error, "save.json"), 1);
    EXPECT_EQ(Files::ReadAllText(file), "old contents");
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(FilesTest, FailedRenameLeavesNoTemporary) {
    test::TempFolder folder;
    auto target = folder / "taken";
    // Puts a folder that isn't empty where the file should go. A file can't be renamed over a
    // folder, so the write gets as far as its last step and fails there.
    ASSERT_TRUE(Files::WriteAllText(target / "inside.txt", "x"));
    test::LogCapture log;
    EXPECT_FALSE(Files::WriteAllText(target, "cannot replace a folder"));
    EXPECT_EQ(log.Count(LogType::Error, "rename"), 1);
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(Files::ReadAllText(target / "inside.txt"), "x");
}

TEST(FilesTest, FolderOperations) {
    test::TempFolder folder;
    EXPECT_TRUE(Files::List(folder / "missing").empty());
    ASSERT_TRUE(Files::CreateDirectories(folder / "b" / "nested"));
    ASSERT_TRUE(Files::WriteAllText(folder / "c.txt", "c"));
    ASSERT_TRUE(Files::WriteAllText(folder / "a.txt", "a"));
    // Names come back sorted, without their path, files and folders together, whatever order they
    // were made in.
    EXPECT_EQ(Files::List(folder.Path()), (std::vector<std::string>{"a.txt", "b", "c.txt"}));

    EXPECT_TRUE(Files::Exists(folder / "b" / "nested"));
    // The folder still holds "nested", so Delete removes a whole tree.
    EXPECT_TRUE(Files::Delete(folder / "b"));
    EXPECT_FALSE(Files::Exists(folder / "b"));
    EXPECT_TRUE(Files::Delete(folder / "a.txt"));
    EXPECT_TRUE(Files::Delete(folder / "never-was")) << "deleting a missing path is fine";
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"c.txt"});
}

}  // namespace
