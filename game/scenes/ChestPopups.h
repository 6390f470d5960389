#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ChestOpenPopup;

// The chest-open popup, built hidden under `parent` in the look of the other dialogs, light or
// dark as the theme is: the chest picture over its shine, an Open button, the opening flash, the
// contents row and a Continue that flies them. It has no close control, so every chest is opened.
ChestOpenPopup* BuildChestOpenPopup(engine::GameObject* parent);

}  // namespace game
