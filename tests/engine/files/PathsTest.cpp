/*
 * Checks where Paths places the data, cache and asset folders, and which relative paths Resolve
 * accepts below them. Paths keeps its settings for the whole process, so the fixture resets them
 * around each test, and environment changes are undone by a guard object. The folder tests go from
 * the environment's defaults to folders set by hand and back. The Resolve tests expect either the
 * full path or no value together with one warning.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/files/Files.h"
#include "engine/files/LogCapture.h"
#include "engine/files/Paths.h"
#include "engine/files/TempFolder.h"

namespace {

using engine::LogType;
using engine::PathRoot;
using engine::Paths;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Sets or clears an environment variable, restoring it afterwards.
class EnvironmentVariable {
public:
    // A null value clears the variable and an empty one sets it to nothing; the tests need both
    // cases. The old value is copied before the change, because setenv may invalidate the pointer
    // that getenv returned.
    EnvironmentVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = getenv(name)) _saved = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentVariable() {
        if (_saved) {
            setenv(_name, _saved->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* _name;
    // No value means the variable wasn't set, which is restored differently from one that was set
    // but empty.
    std::optional<std::string> _saved;
};

class PathsTest : public ::testing::Test {
protected:
    // Reset runs before the test as well as after it, so folders set elsewhere in the same process
    // can't leak in.
    void SetUp() override { Paths::Reset(); }
    void TearDown() override { Paths::Reset(); }
};

TEST_F(PathsTest, DefaultFoldersFollowTheEnvironment) {
    struct Row {
        const char* name;
        const char* xdgData;
        const char* xdgCache;
        fs::path data;
        fs::path cache;
    };
    // An XDG folder counts only when it is an absolute path. Unset, empty and relative values such
    // as "rel/data" all lead to the same folders under HOME.
    const Row rows[] = {
        {"XDG set", "/xdg/data", "/xdg/cache", "/xdg/data/quadrelle", "/xdg/cache/quadrelle"},
        {"XDG unset", nullptr, nullptr, "/home/player/.local/share/quadrelle",
         "/home/player/.cache/quadrelle"},
        {"XDG empty", "", "", "/home/player/.local/share/quadrelle", "/home/player/.cache/quadrelle"},
        {"XDG relative is ignored", "rel/data", "rel/cache", "/home/player/.local/share/quadrelle",
         "/home/player/.cache/quadrelle"},
    };
    EnvironmentVariable home("HOME", "/home/player");
    for (const auto& row : rows) {
        // Lives for one row, and the old value is back before the next begins. Paths is not reset
        // between rows, so the defaults must be worked out from the current environment on each
        // call.
        EnvironmentVariable data("XDG_DATA_HOME", row.xdgData);
        EnvironmentVariable cache("XDG_CACHE_HOME", row.xdgCache);
        EXPECT_EQ(Paths::PersistentDataPath(), row.data) << row.name;
        EXPECT_EQ(Paths::CachePath(), row.cache) << row.name;
    }
}

TEST_F(PathsTest, SetFoldersWinUntilReset) {
    EnvironmentVariable data("XDG_DATA_HOME", "/xdg/data");
    EnvironmentVariable cache("XDG_CACHE_HOME", "/xdg/cache");
    test::TempFolder folder;

    // Until a cache folder is set by itself, it follows the data folder as its "cache" subfolder.
    Paths::SetPersistentDataPath(folder / "data");
    EXPECT_EQ(Paths::PersistentDataPath(), folder / "data");
    EXPECT_EQ(Paths::CachePath(), folder / "data" / "cache") << "one --data-dir keeps a run's files together";
    Paths::SetCachePath(folder / "elsewhere");
    EXPECT_EQ(Paths::CachePath(), folder / "elsewhere");

    EXPECT_EQ(Paths::StreamingAssetsPath(), fs::path(QUADRELLE_SOURCE_ASSETS))
        << "no assets/ beside the test program";
    Paths::SetStreamingAssetsPath(folder / "assets");
    EXPECT_EQ(Paths::RootPath(PathRoot::StreamingAssets), folder / "assets");

    // Drops all three set folders at once, and the XDG values still in force apply again.
    Paths::Reset();
    EXPECT_EQ(Paths::PersistentDataPath(), "/xdg/data/quadrelle");
    EXPECT_EQ(Paths::CachePath(), "/xdg/cache/quadrelle");
    EXPECT_EQ(Paths::StreamingAssetsPath(), fs::path(QUADRELLE_SOURCE_ASSETS));
}

TEST_F(PathsTest, RelativeSetFolderIsTakenFromTheCurrentFolder) {
    // The result is absolute and has its "." part removed.
    Paths::SetPersistentDataPath("run-data/./x");
    EXPECT_EQ(Paths::PersistentDataPath(), fs::current_path() / "run-data" / "x");
}

TEST_F(PathsTest, ResolveKeepsOutsidePathsInsideTheirRoot) {
    test::TempFolder folder;
    Paths::SetPersistentDataPath(folder.Path());
    struct Row {
        const char* name;
        std::string relative;
        std::optional<fs::path> resolved;
    };
    // A ".." part is refused wherever it stands, even in "a/../b", which would end inside the
    // root; "a..b" and "..." are ordinary names. Backslashes count as separators. The empty row
    // expects a trailing slash, because path comparison goes part by part and tells "/x/" from
    // "/x". The NUL row needs the s suffix, or the text would end after "a".
    const Row rows[] = {
        {"nested file", "saves/slot1.json", folder / "saves" / "slot1.json"},
        {"empty is the root", "", folder.Path() / ""},
        {"dot parts", "./a/./b", folder / "a" / "b"},
        {"dots inside a name", "a..b/...", folder / "a..b" / "..."},
        {"parent", "../escape", std::nullopt},
        {"parent after a folder", "a/../../x", std::nullopt},
        {"parent that would stay inside", "a/../b", std::nullopt},
        {"parent alone", "..", std::nullopt},
        {"backslash parent", "a\\..\\..\\x", std::nullopt},
        {"absolute", "/etc/passwd", std::nullopt},
        {"absolute with backslash", "\\server\\share", std::nullopt},
        {"URL", "https://example.com/x.json", std::nullopt},
        {"file URL", "file:///etc/passwd", std::nullopt},
        {"NUL", "a\0/../../b"s, std::nullopt},
    };
    for (const auto& row : rows) {
        test::LogCapture log;
        EXPECT_EQ(Paths::Resolve(PathRoot::PersistentData, row.relative), row.resolved) << row.name;
        // A refusal logs exactly one warning and an accepted path none.
        EXPECT_EQ(log.Count(LogType::Warning, "refused path"), row.resolved ? 0 : 1) << row.name;
    }
}

TEST_F(PathsTest, ResolveRefusesALinkThatLeadsOutOfTheRoot) {
    // The folders are separate, so a link from one to the other really leaves the root.
    test::TempFolder root, outside;
    Paths::SetCachePath(root.Path());
    fs::create_directory_symlink(outside.Path(), root / "away");
    fs::create_directory(root / "inner");
    fs::create_directory_symlink(root / "inner", root / "near");

    test::LogCapture log;
    // The file doesn't exist, so the refusal has to come from the linked folder on the way to it.
    EXPECT_EQ(Paths::Resolve(PathRoot::Cache, "away/secret.txt"), std::nullopt);
    EXPECT_EQ(log.Count(LogType::Warning, "link"), 1);
    // A link that stays inside is allowed, and the answer keeps the link's name instead of its
    // target "inner".
    EXPECT_EQ(Paths::Resolve(PathRoot::Cache, "near/file.txt"), root / "near" / "file.txt");
}

}  // namespace
