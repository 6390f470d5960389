/*
 * Ties pending pick boxes to scene changes: it settles the unqueued ones whenever a scene begins
 * unloading, and unsubscribes on destruction.
 */
#include "game/chests/PickBoxSceneWatch.h"

#include "engine/loop/Engine.h"
#include "game/chests/PendingPickBoxes.h"

namespace game {

PickBoxSceneWatch::PickBoxSceneWatch(engine::Engine& engine) : _engine(engine) {
    _unloading = engine.Scenes().SceneUnloading.Subscribe(
        [](const std::string&) { PendingPickBoxes::SettleUnqueued(); });
}

PickBoxSceneWatch::~PickBoxSceneWatch() {
    _engine.Scenes().SceneUnloading.Unsubscribe(_unloading);
}

}  // namespace game
