#pragma once

namespace game {

// The look of the game. A stored value other than these reads as light wherever a look is chosen.
enum class ThemeMode {
    Light = 0,
    Dark = 1,
};

}  // namespace game
