#include "game/config/CatalogueFiles.h"

#include <exception>
#include <future>
#include <system_error>

#include "engine/files/Files.h"
#include "game/config/CatalogueReader.h"
#include "game/config/Config.h"

namespace game {
namespace {

template <class T>
void ReadFile(const std::filesystem::path& path, CatalogueFiles::File<T>& file) {
    // A "://" location has its own rules, and log lines, on the main thread.
    if (path.string().find("://") != std::string::npos) return;
    try {
        file.raw = engine::Files::ReadAllText(path);
        file.taken = CatalogueReader::TryRead(file.raw, file.table);
    } catch (const std::exception&) {
        file.taken = false;
    }
    if (!file.taken) file = {};
}

}  // namespace

CatalogueFiles CatalogueFiles::Read(const std::filesystem::path& folder) {
    CatalogueFiles files;
    files.folder = folder;
    // The catalogue is by far the largest: the group tables are read beside it.
    std::future<void> levels;
    try {
        levels = std::async(std::launch::async, [&] { ReadFile(folder / Config::LevelsFile, files.levels); });
    } catch (const std::system_error&) {
        ReadFile(folder / Config::LevelsFile, files.levels);
    }
    ReadFile(folder / Config::GroupsFile, files.groups);
    ReadFile(folder / Config::GroupIDsFile, files.groupIds);
    if (levels.valid()) levels.get();
    return files;
}

}  // namespace game
