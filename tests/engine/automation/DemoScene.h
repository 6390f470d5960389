#pragma once

namespace engine {
class SceneManager;
}

namespace demo {

// A small scene for UI tests: a 4 x 4 board of word tiles under a popup with a Play button.
// Tapping Play closes the popup; tapping a tile selects it and the status line counts them.
// Registered as "Demo".
void RegisterDemoScene(engine::SceneManager& scenes);

// The words on the tiles, row by row.
constexpr const char* Words[16] = {"APPLE", "PEAR", "PLUM", "FIG", "RED",   "BLUE",  "GREEN", "GOLD",
                                   "OAK",   "ELM",  "ASH",  "YEW", "NORTH", "SOUTH", "EAST",  "WEST"};

}  // namespace demo
