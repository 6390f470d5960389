#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/level/Difficulty.h"

namespace game {

// One group of a level at run time: its title, reference and words. Tiles and panels listen to
// ColorChanged to follow the palette.
class LevelData {
public:
    engine::Event<LevelData&, engine::Color> ColorChanged;

    bool hasHint = false;
    game::Difficulty difficulty = game::Difficulty::UNKNOWN;
    std::string language = "en";
    engine::Color color{};
    // The topic shown to the player; "" when the title table has none.
    std::string title;
    // The reference exactly as the level lists it, variant suffix included.
    std::string GroupID;
    std::vector<std::string> words;

    // Stores the colour and raises ColorChanged.
    void SetColor(engine::Color value);
};

}  // namespace game
