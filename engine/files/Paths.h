#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folders the game may touch.
enum class PathRoot {
    PersistentData,   // saves, the key-value store
    StreamingAssets,  // the shipped assets/ folder, read-only
    Cache,            // downloads and caches that may be thrown away
};

// Where the game's folders are. Unset roots follow the environment each time they are asked for,
// so a test can change the environment or call Reset() and see the effect at once.
class Paths {
public:
    // $XDG_DATA_HOME/quadrelle, else ~/.local/share/quadrelle, unless set (the app's --data-dir).
    static std::filesystem::path PersistentDataPath();
    // The installed assets/ beside the executable, else the source tree's, unless set (--assets).
    static std::filesystem::path StreamingAssetsPath();
    // $XDG_CACHE_HOME/quadrelle, else ~/.cache/quadrelle; "cache" inside a set data folder, so one
    // --data-dir keeps a run's files together.
    static std::filesystem::path CachePath();
    static std::filesystem::path RootPath(PathRoot root);

    // Relative folders are taken from the current folder at the time of the call.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetStreamingAssetsPath(const std::filesystem::path& folder);
    static void SetCachePath(const std::filesystem::path& folder);
    // Forgets every Set call.
    static void Reset();

    // A path that came from outside (data, a server, a script) joined to a root. Refused, with a log
    // line, when it is absolute, has a ".." part, contains "://" or a NUL, or leads out through a link.
    // An empty path is the root itself.
    static std::optional<std::filesystem::path> Resolve(PathRoot root, std::string_view relative);
};

}  // namespace engine
