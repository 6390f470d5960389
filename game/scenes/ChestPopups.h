#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ChestOpenPopup;
class PickBoxPopup;

// The chest-open popup, built hidden under `parent` in the look of the other dialogs, light or
// dark as the theme is: the chest picture over its shine, an Open button, the opening flash, the
// contents row and a Continue that flies them. It has no close control, so every chest is opened.
ChestOpenPopup* BuildChestOpenPopup(engine::GameObject* parent);

// The pick-a-box popup, built hidden under `parent` in the same look: the box picture, three option
// slots (each a tap target that fills blue when selected, with the option's picture, its amount and a loader)
// and Pick. It has no close control: every box ends with a pick.
PickBoxPopup* BuildPickBoxPopup(engine::GameObject* parent);

}  // namespace game
