/*
 * Finds the folders for the game's data, shipped assets and cache, and turns relative paths from
 * outside into paths under one of those roots. A root getter looks first at the overrides shared
 * by the whole process, then works the folder out afresh from the environment or the running
 * executable. The setters and Reset touch only those overrides. Resolve checks the text of a path
 * first, then joins it to its root, and last compares the two with links followed.
 */
#include "engine/files/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathOverrides {
    std::optional<fs::path> persistentData;
    std::optional<fs::path> streamingAssets;
    std::optional<fs::path> cache;
};

// Built on the first call, so a static object in another source file can set a root during
// start-up without depending on initialization order.
PathOverrides& Overrides() {
    static PathOverrides overrides;
    return overrides;
}

// An empty HOME counts as unset. The passwd entry comes next, and its string is copied into the
// path at once because getpwuid reuses its storage.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return fs::temp_directory_path();
}

// XDG folders must be absolute; anything else in the variable is ignored.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value) / "quadrelle";
    return HomeFolder() / fallbackUnderHome / "quadrelle";
}

// If the current folder can't be read, the folder is kept relative but still normalized. From
// /home/u, "saves/../data" becomes /home/u/data.
fs::path Absolute(const fs::path& folder) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal();
}

const char* RootName(PathRoot root) {
    switch (root) {
        case PathRoot::PersistentData:
            return "persistent data";
        case PathRoot::StreamingAssets:
            return "streaming assets";
        case PathRoot::Cache:
            return "cache";
    }
    return "unknown";
}

// Compares whole path elements, not characters: /data/saves2 is not inside /data/saves, because
// "saves2" and "saves" differ as elements.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    // A trailing separator leaves an empty last element on the root.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

std::optional<fs::path> Refuse(PathRoot root, std::string_view relative, const char* why) {
    Log::Warning("refused path \"" + std::string(relative) + "\" in the " + RootName(root) +
                 " folder: " + why);
    return std::nullopt;
}

}  // namespace

fs::path Paths::PersistentDataPath() {
    if (Overrides().persistentData) return *Overrides().persistentData;
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path Paths::StreamingAssetsPath() {
    if (Overrides().streamingAssets) return *Overrides().streamingAssets;
    std::error_code error;
    // The link names the running binary, so /opt/game/run gives /opt/game/assets whatever the
    // current folder is. The error_code overloads turn a failure into the fallback below instead
    // of an exception.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed = executable.parent_path() / "assets";
        if (fs::is_directory(installed, error)) return installed;
    }
    return QUADRELLE_SOURCE_ASSETS;
}

fs::path Paths::CachePath() {
    if (Overrides().cache) return *Overrides().cache;
    // Must come after the cache's own override, which wins when both are set.
    if (Overrides().persistentData) return *Overrides().persistentData / "cache";
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

fs::path Paths::RootPath(PathRoot root) {
    switch (root) {
        case PathRoot::PersistentData:
            return PersistentDataPath();
        case PathRoot::StreamingAssets:
            return StreamingAssetsPath();
        case PathRoot::Cache:
            return CachePath();
    }
    return PersistentDataPath();
}

void Paths::SetPersistentDataPath(const fs::path& folder) {
    Overrides().persistentData = Absolute(folder);
}
void Paths::SetStreamingAssetsPath(const fs::path& folder) {
    Overrides().streamingAssets = Absolute(folder);
}
void Paths::SetCachePath(const fs::path& folder) {
    Overrides().cache = Absolute(folder);
}
void Paths::Reset() {
    Overrides() = {};
}

std::optional<fs::path> Paths::Resolve(PathRoot root, std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) return Refuse(root, relative, "it contains a NUL");
    if (relative.find("://") != std::string_view::npos) return Refuse(root, relative, "it is a URL");
    // Joining an absolute path with operator/ would throw the base away and return the absolute
    // path alone.
    if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) {
        return Refuse(root, relative, "it is absolute");
    }
    // Backslashes count as separators here so that "..\\x" from another platform is caught too.
    std::size_t start = 0;
    // The <= gives an empty path one harmless round. Only a part that is exactly ".." is refused:
    // "a/../b" fails at its second part, while "a..b" passes.
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        if (relative.substr(start, end - start) == "..")
            return Refuse(root, relative, "it climbs out with \"..\"");
        start = end + 1;
    }

    fs::path base = RootPath(root);
    fs::path joined = (base / fs::path(relative)).lexically_normal();
    // Links inside the root may still point outside it.
    std::error_code error;
    // weakly_canonical follows links in the part that exists and keeps the rest, so a file not yet
    // created can be checked. The base is resolved too, or a root reached through a link would
    // never match.
    fs::path realBase = fs::weakly_canonical(base, error);
    fs::path realJoined = error ? joined : fs::weakly_canonical(joined, error);
    if (!error && !IsInside(realJoined, realBase))
        return Refuse(root, relative, "a link leads outside the folder");
    // The caller gets the joined path with its links unresolved; the resolved forms serve only the
    // comparison.
    return joined;
}

}  // namespace engine
