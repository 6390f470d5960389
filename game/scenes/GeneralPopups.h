#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ConnectionLostPopup;
class DarkModePopup;
class HowToPlayPopup;
class UpdatePopup;

// The dialogs that any scene may hold, each built hidden under `parent` (a container stretched
// over the scene's canvas): a dimmer that fades in and a rounded panel that slides up, in the
// light or dark look of the current theme, following it when it changes.
ConnectionLostPopup* BuildConnectionLostPopup(engine::GameObject* parent);
UpdatePopup* BuildUpdatePopup(engine::GameObject* parent);
HowToPlayPopup* BuildHowToPlayPopup(engine::GameObject* parent);
DarkModePopup* BuildDarkModePopup(engine::GameObject* parent);

}  // namespace game
