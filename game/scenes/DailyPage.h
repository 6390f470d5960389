#pragma once

namespace engine {
class GameObject;
}

namespace game {

class DailyManager;
class ItemsBubbleComponent;
class LifeButton;
class Menu;
class PuzzleCollectionPopup;
class PuzzlePopup;

// The daily tab's page: the month row with its arrows, a Monday-first grid of day cells ("Day5"),
// the month picture with its zoom and collection buttons, Play with the unlock marker, the slider
// of won days with the three month gifts, and the overlay shown while the page is locked.
DailyManager* BuildDailyPage(Menu& page, LifeButton* lifeButton, ItemsBubbleComponent* bubble);
// The picture collection and the enlarged picture, under the menu's popups.
PuzzleCollectionPopup* BuildPuzzleCollectionPopup(engine::GameObject* parent);
PuzzlePopup* BuildPuzzlePopup(engine::GameObject* parent, engine::GameObject& canvas);

}  // namespace game
