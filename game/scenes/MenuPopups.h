#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ItemsBubbleComponent;
class OutOfLivesPopup;
class SettingsPopup;

// The menu's own dialogs, each built hidden under `parent` (a container stretched over the
// scene's canvas, under a transition manager) in the look of the current theme, following it
// when it changes.
SettingsPopup* BuildSettingsPopup(engine::GameObject* parent);
OutOfLivesPopup* BuildOutOfLivesPopup(engine::GameObject* parent);
// The items bubble, hidden, with its item template registered for the running engine.
ItemsBubbleComponent* BuildItemsBubble(engine::GameObject* parent);

}  // namespace game
