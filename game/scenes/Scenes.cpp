#include "game/scenes/Scenes.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Loading", BuildLoadingScene);
    scenes.RegisterAlias("Scenes/Splash", "Loading");
    // Built by its own screen; until then the menu is an empty scene.
    scenes.Register("Menu", [](engine::Scene&) {});
    scenes.RegisterAlias("Scenes/Menu", "Menu");
    scenes.Register("Main", BuildMainScene);
}

}  // namespace game
