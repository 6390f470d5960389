#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds the loading scene: the loading screen's root (kept across loads) with the bar, the
// caption, a button for the way forward under a message, the popups container, the waiting
// overlay and the start-up objects; the clock is a root of its own.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace game
