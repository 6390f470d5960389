#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class Bundle;
class IapBoosterPackItem;
class StorePopup;

// The store, built hidden under `parent` (a container stretched over the scene's canvas) in the
// look of the other dialogs, light or dark as the theme is: a title, a close control and a scroll
// of the sections "NoAds", "BUNDLES", "COINS", "BOOSTERS" and "DAILYFREES", with the row templates
// the popup fills them from.
StorePopup* BuildStorePopup(engine::GameObject* parent);

// A bundle card of the given size under parent, as the store lists them; the keep-playing popup
// offers one.
Bundle* BuildBundleCard(engine::GameObject* parent, engine::Vector2 size, engine::Vector2 position);

// The add-booster popup's in-app pack row of the given size under parent.
IapBoosterPackItem* BuildBoosterPackRow(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game
