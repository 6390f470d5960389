#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/level/LevelsData.h"

namespace game {

// The level catalogue and the two group tables as read off the main thread while the game
// starts. Only the direct path runs there, which never logs: a file it did not take (missing,
// unreadable, of another shape) is left for the defaults to read the general way on the main
// thread, with that way's log lines.
struct CatalogueFiles {
    template <class T>
    struct File {
        std::string raw;
        T table;
        bool taken = false;
    };

    std::filesystem::path folder;
    File<LevelsData> levels;
    File<std::map<std::string, std::vector<std::string>>> groups;
    File<std::map<std::string, std::string>> groupIds;

    // Safe on any thread: it touches nothing but the files and its own result.
    static CatalogueFiles Read(const std::filesystem::path& folder);
};

}  // namespace game
