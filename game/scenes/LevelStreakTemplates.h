#pragma once

namespace game {

// Registers the level streak page, its help page, the lantern and its container, in the look of
// the current theme.
void RegisterLevelStreakTemplates();

}  // namespace game
