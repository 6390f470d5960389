#include "game/scenes/Scenes.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Loading", [](engine::Scene&) {});
    scenes.RegisterAlias("Scenes/Splash", "Loading");
}

}  // namespace game
