#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Registers the game's scenes ("Loading", "Menu", "Main") and their old names.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace game
