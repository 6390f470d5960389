/*
 * Passes two signals, a scene unloading and the popup service being cleared, on to the queue,
 * naming the scene that is active when the signal fires.
 */
#include "game/queue/QueueSceneWatch.h"

#include "engine/loop/Engine.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"

namespace game {

QueueSceneWatch::QueueSceneWatch(engine::Engine& engine) : _engine(engine) {
    _unloading = engine.Scenes().SceneUnloading.Subscribe(
        [this](const std::string&) { QueueCommandExecutor::EndSceneContent(_engine.ActiveScene()); });
    _cleared = PopupService::Cleared().Subscribe(
        [this] { QueueCommandExecutor::EndSceneContent(_engine.ActiveScene()); });
}

// The handlers capture this, so both must be unsubscribed before the object goes.
QueueSceneWatch::~QueueSceneWatch() {
    _engine.Scenes().SceneUnloading.Unsubscribe(_unloading);
    PopupService::Cleared().Unsubscribe(_cleared);
}

}  // namespace game
