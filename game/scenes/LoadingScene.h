#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds the loading scene: the loading screen's root (kept across loads) with the logo, the bar,
// the caption, a button for the way forward under a message, the transition manager with the
// connection-lost and update popups, the waiting overlay, the run's audio, effects and theme
// managers and the start-up objects; the clock is a root of its own.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace game
