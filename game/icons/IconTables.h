#pragma once

namespace game {

// Registers the icon and button-background tables with the engine's built-in resources (read from
// the assets folder when first loaded) and lets inline-icon texts find their icons through them.
// Once per engine, before the first scene is built.
void RegisterIconTables();

}  // namespace game
