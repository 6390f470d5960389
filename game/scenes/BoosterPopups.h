#pragma once

namespace engine {
class GameObject;
}

namespace game {

class AddBoosterPopup;

// The "out of" popup that sells a booster or life pack, built hidden under `popups` (a container
// stretched over the scene's canvas) in the look of the other dialogs, light or dark as the theme
// is: the title, the resource icon, the pack size, what the booster does, a buy button with the
// coin price, the in-app pack row (hidden) and a close control. The panel grows with what it shows.
AddBoosterPopup* BuildAddBoosterPopup(engine::GameObject* popups);

}  // namespace game
