#pragma once

namespace engine {
class GameObject;
}

namespace game {

class SettingsButton;

// The gear in the level's top-right corner: it opens the settings, the player's way out of a level.
SettingsButton* BuildLevelSettingsButton(engine::GameObject* parent);

}  // namespace game
