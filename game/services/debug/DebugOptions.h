#pragma once

#include <string>

#include "engine/util/DateTime.h"

namespace engine::sdk {
class DeveloperOptions;
}

namespace game {

// The game's own tools for testers in the developer options panel: jump to a level, wipe the
// saved game, read a date, open the ad SDK's debugger. They exist only while the panel is on.
class DebugOptions {
public:
    DebugOptions();

    // Adds the entries to the panel when developer options are on; false (nothing added) otherwise.
    static bool Register(engine::sdk::DeveloperOptions& panel);

    int LevelNo() const { return _myRangeProperty; }
    void SetLevelNo(int level) { _myRangeProperty = level; }
    // Stores LevelNo as the player's level and opens the menu.
    void GotoLevel();
    // Deletes every key of the key-value store (the device id stays), then ends the program, so
    // the next launch starts as a first one.
    void ResetAllGame();
    // "yyyy-MM-dd"; a text that is not a date is logged and leaves the date as it was.
    std::string Date() const;
    void SetDate(const std::string& text);
    void ShowDebugger();

    static constexpr int MaxLevel = 2000;

private:
    int _myRangeProperty = 1;
    engine::DateTime _customDate;
};

}  // namespace game
