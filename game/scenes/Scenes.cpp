#include "game/scenes/Scenes.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "game/scenes/LoadingScene.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Loading", BuildLoadingScene);
    scenes.RegisterAlias("Scenes/Splash", "Loading");
    // Built by their own screens; until then the start-up lands in an empty scene.
    scenes.Register("Menu", [](engine::Scene&) {});
    scenes.RegisterAlias("Scenes/Menu", "Menu");
    scenes.Register("Main", [](engine::Scene&) {});
}

}  // namespace game
