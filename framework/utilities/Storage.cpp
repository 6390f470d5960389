/*
 * Maps a key to one file and reads, replaces or deletes that file as a whole. The value methods go
 * through GetPath first and stop at an empty path, so a refused key is logged there and touches no
 * file.
 */
#include "framework/utilities/Storage.h"

#include <exception>
#include <optional>

#include "engine/files/FileNotFound.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "framework/core/Debugger.h"

namespace framework {
namespace {

std::string FileName(std::string_view key) {
    return "keychain-" + std::string(key) + ".dat";
}

}  // namespace

std::filesystem::path Storage::GetPath(std::string_view key) {
    // A separator would put the file in another folder; Resolve refuses the rest.
    std::optional<std::filesystem::path> path;
    if (key.find_first_of("/\\") == std::string_view::npos) {
        // The key "abc" gives the file name "keychain-abc.dat".
        path = engine::Paths::Resolve(engine::PathRoot::PersistentData, FileName(key));
    }
    if (!path) {
        Debugger::LogError("Storage: the key \"" + std::string(key) + "\" names no file of the data folder");
        return {};
    }
    return *path;
}

std::string Storage::GetValue(std::string_view key) {
    const std::filesystem::path path = GetPath(key);
    if (path.empty()) return "";
    try {
        // A missing file is normal and stays silent, while other failures are logged. Both return
        // "", so a caller cannot tell them from a stored empty value.
        return engine::Files::ReadAllText(path);
    } catch (const engine::FileNotFound&) {
        return "";
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("Storage: ") + error.what());
        return "";
    }
}

void Storage::SetValue(std::string_view key, std::string_view value) {
    const std::filesystem::path path = GetPath(key);
    if (path.empty()) return;
    // The caller gets no result; a failed write shows only in the log.
    if (!engine::Files::WriteAllText(path, value)) {
        Debugger::LogError("Storage: could not write " + path.string() + "; the old value is kept");
    }
}

void Storage::DeleteValue(std::string_view key) {
    const std::filesystem::path path = GetPath(key);
    // Checked first so that a missing file is not logged as a failed delete.
    if (path.empty() || !engine::Files::Exists(path)) return;
    if (!engine::Files::Delete(path)) Debugger::LogError("Storage: could not delete " + path.string());
}

}  // namespace framework
