#pragma once

namespace engine {
class Scene;
}

namespace game {

class LevelManager;

// The level scene on the 1080 x 1920 reference: title, found count, the board in its frame, the
// found strip, submit, mistake circles, the found-groups popup, the tutorial, the fade and the screen shown
// when a level cannot be built. Returns the scene's controller, which starts on the next frame.
LevelManager* BuildLevelScreen();
void BuildMainScene(engine::Scene& scene);

}  // namespace game
