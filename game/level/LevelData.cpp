/*
 * Stores a group's colour before raising the event, so listeners reading the field see the new
 * value.
 */
#include "game/level/LevelData.h"

namespace game {

void LevelData::SetColor(engine::Color value) {
    color = value;
    ColorChanged.Raise(*this, value);
}

}  // namespace game
