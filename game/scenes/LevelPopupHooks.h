#pragma once

namespace game {

class KeepPlayingPopup;
class LevelManager;
class LevelSucceedPopup;

// Connects the level to its end popups: the controller fills and shows them through its hooks,
// and their outcomes come back to it. Chapter rewards are shown as a purchase summary.
void ConnectLevelPopups(LevelManager& manager, LevelSucceedPopup* succeeded, KeepPlayingPopup* keepPlaying);

}  // namespace game
