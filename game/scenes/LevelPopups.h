#pragma once

namespace engine {
class GameObject;
}

namespace game {

class KeepPlayingPopup;
class LevelFailedPopup;
class LevelSucceedPopup;
class QuitLevelPopup;

// The level-end popups of the level scene, each built hidden under `parent` (the scene's popup
// container) in the look of the general dialogs, light or dark with the theme.
LevelSucceedPopup* BuildLevelSucceedPopup(engine::GameObject* parent);
KeepPlayingPopup* BuildKeepPlayingPopup(engine::GameObject* parent);
QuitLevelPopup* BuildQuitLevelPopup(engine::GameObject* parent);
LevelFailedPopup* BuildLevelFailedPopup(engine::GameObject* parent);

}  // namespace game
