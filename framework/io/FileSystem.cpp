#include "framework/io/FileSystem.h"

#include <filesystem>
#include <optional>

#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "framework/core/Debugger.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FileScheme = "file://";

bool IsLocation(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

// The local file a "://" path stands for: only a file:// location inside the streaming assets.
std::optional<fs::path> LocalFileOf(std::string_view location) {
    if (location.substr(0, FileScheme.size()) == FileScheme) {
        const fs::path file = fs::path(location.substr(FileScheme.size())).lexically_normal();
        const fs::path relative =
            file.lexically_relative(engine::Paths::StreamingAssetsPath().lexically_normal());
        std::string inside = relative.generic_string();
        if (inside == ".") inside.clear();  // the folder itself
        // The relative path is empty when the two paths cannot be related, and starts with ".."
        // when the file lies outside the folder. The prefix test also turns away an entry whose
        // own name begins with two dots.
        if (file.is_absolute() && !relative.empty() && inside.rfind("..", 0) != 0) {
            if (auto resolved = engine::Paths::Resolve(engine::PathRoot::StreamingAssets, inside))
                return resolved;
        }
    }
    Debugger::LogError("FileSystem: " + std::string(location) +
                       " is not a file of the streaming assets; only local files are read");
    return std::nullopt;
}

// A plain path as it is; a "://" one only as LocalFileOf allows.
std::optional<fs::path> LocalPathOf(std::string_view path) {
    if (!IsLocation(path)) return fs::path(path);
    return LocalFileOf(path);
}

}  // namespace

std::string FileSystem::ReadAllText(std::string_view filePath) {
    // Plain paths and locations use different engine calls. A rejected location gives an empty
    // string, which a caller cannot tell from an empty file.
    if (!IsLocation(filePath)) return engine::Files::ReadAllText(fs::path(filePath));
    const std::optional<fs::path> file = LocalFileOf(filePath);
    return file ? engine::Files::TryReadAllText(*file) : std::string();
}

bool FileSystem::Exists(std::string_view path) {
    const std::optional<fs::path> file = LocalPathOf(path);
    return file && engine::Files::Exists(*file);
}

std::vector<std::string> FileSystem::GetFileNames(std::string_view path) {
    const std::optional<fs::path> folder = LocalPathOf(path);
    // The names come from the folder's levels.txt, not from a directory listing, so a file missing
    // from that list is not reported.
    if (!folder || !engine::Files::Exists(*folder / "levels.txt")) return {};
    const std::string list = engine::Files::TryReadAllText(*folder / "levels.txt");
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = list.find('|', start);
        // Splits on bars and keeps empty pieces: "a|b" gives two names, "a|" gives "a" and an
        // empty one, and an empty list gives one empty name. Line breaks are not trimmed.
        names.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return names;
}

void FileSystem::WriteAllText(std::string_view filePath, std::string_view text) {
    // Locations are not translated here, so callers pass a plain path. A failed save throws,
    // unlike the readers' empty results for a rejected location.
    if (!engine::Files::WriteAllText(fs::path(filePath), text)) {
        throw std::runtime_error("FileSystem could not save " + std::string(filePath));
    }
}

}  // namespace framework
