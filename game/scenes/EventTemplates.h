#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EventPopup;

// Registers the event looks' templates with the prefab registry: the menu button with its timer,
// the default page, the help page, the support panels and the won-rewards panel, each in the look
// of the current theme.
void RegisterEventTemplates();
// The menu's event popup, hidden, under `parent` (a container over the scene's canvas).
EventPopup* BuildEventPopup(engine::GameObject* parent);

}  // namespace game
