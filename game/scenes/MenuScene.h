#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds the menu scene at 1080 x 1920: the application root with its canvas and input locks, the
// scene fade, the three pages (the daily page, the level road, "Coming Soon") with their tabs, the
// HUD (coins, lives with their countdown, the gear), Play with its pulse, the daily badge and bubble,
// the empty offer and event parents, and the menu's controller, in the light or dark look.
void BuildMenuScene(engine::Scene& scene);

}  // namespace game
