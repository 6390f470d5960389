#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EventPopup;
class UIElementGroupAnimationComponent;

// Registers the event looks' templates with the prefab registry: the menu button with its timer,
// the default page, the help page, the support panels and the won-rewards panel, each in the look
// of the current theme.
void RegisterEventTemplates();
// The show and hide of an event page or panel: `body` fades in growing from 90 % and takes no taps
// while hidden; the group starts hidden.
UIElementGroupAnimationComponent* AnimatedEventBody(engine::GameObject& root, engine::GameObject& body);
// The menu's event popup, hidden, under `parent` (a container over the scene's canvas).
EventPopup* BuildEventPopup(engine::GameObject* parent);

}  // namespace game
