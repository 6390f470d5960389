#include "game/scenes/Scenes.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "game/menu/AppRating.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MenuScene.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Loading", BuildLoadingScene);
    scenes.RegisterAlias("Scenes/Splash", "Loading");
    scenes.Register("Menu", BuildMenuScene);
    scenes.RegisterAlias("Scenes/Menu", "Menu");
    // Built by its own screen; until then a level start lands in an empty scene.
    scenes.Register("Main", [](engine::Scene&) {});
    AppRating::RegisterPrefab();
}

}  // namespace game
