#pragma once

namespace engine {
class GameObject;
}

namespace game {

class PurchaseCompletedPopup;

// The reward summary, built hidden under `parent` (a container stretched over the scene's
// canvas) in the look of the other dialogs, light or dark as the theme is: a title, a centred row
// of reward views and a Continue that collects and then hides it. It has no close control, so
// the rewards are always flown.
PurchaseCompletedPopup* BuildPurchaseCompletedPopup(engine::GameObject* parent);

}  // namespace game
