#pragma once

namespace engine {
class GameObject;
}

namespace game {

class NoAdsButton;
class NoAdsPopup;
class OfferPopup;

// The offer popup, built hidden under `parent` (a container stretched over the scene's canvas) in
// the look of the other dialogs, light or dark as the theme is: a panel whose content the offer's
// look fills.
OfferPopup* BuildOfferPopup(engine::GameObject* parent);

// The stand-alone no-ads sale, built hidden under `parent`.
NoAdsPopup* BuildNoAdsPopup(engine::GameObject* parent);

// The level scene's pulsing no-ads button under `parent` (the scene's canvas).
NoAdsButton* BuildNoAdsButton(engine::GameObject* parent);

// Registers the templates the offer looks name: the contents "OfferPopupItem",
// "NoAdsOfferPopupItem" and "ChooseOneOfferPopupItem", the menu buttons "OfferButton" and
// "NoAdsOfferButton". Once per
// engine, before the first scene is built.
void RegisterOfferTemplates();

}  // namespace game
