#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file text reading and writing, and the few folder operations the game needs. Paths that
// come from outside input go through Paths::Resolve first; these calls trust their path.
class Files {
public:
    // The file's text as UTF-8, its byte-order mark (UTF-8, UTF-16 LE or BE) detected and dropped.
    // Throws FileNotFound when there is no file, std::runtime_error when it cannot be read.
    static std::string ReadAllText(const std::filesystem::path& path);
    // As ReadAllText, but "" for a missing or unreadable file (the latter with a log line).
    static std::string TryReadAllText(const std::filesystem::path& path);

    // Writes UTF-8 without a byte-order mark, atomically: a temporary file beside the target is
    // written and synced, then renamed over it, so a failure leaves the old file whole. Missing
    // parent folders are made. False, with a log line, when anything fails.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    // Removes a file, or a folder with everything in it. A missing path is fine.
    static bool Delete(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& folder);
    // Names of the folder's entries, sorted; empty for a missing folder.
    static std::vector<std::string> List(const std::filesystem::path& folder);
};

}  // namespace engine
