/*
 * Gives the scene manager a builder for each scene name, with path-like aliases for two of them,
 * then registers the rating, event and offer templates, so one call before the first scene has
 * them ready.
 */
#include "game/scenes/Scenes.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "game/menu/AppRating.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/OfferPopups.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Loading", BuildLoadingScene);
    scenes.RegisterAlias("Scenes/Splash", "Loading");
    scenes.Register("Menu", BuildMenuScene);
    scenes.RegisterAlias("Scenes/Menu", "Menu");
    scenes.Register("Main", BuildMainScene);
    AppRating::RegisterPrefab();
    RegisterEventTemplates();
    RegisterOfferTemplates();
}

}  // namespace game
