#pragma once

#include "engine/core/Event.h"
#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
}

namespace game {

// Tells the popup queue when a scene is about to be left (a load, or PopupService.Clear), for as
// long as its engine lives.
class QueueSceneWatch final : public engine::EngineSystem {
public:
    explicit QueueSceneWatch(engine::Engine& engine);
    ~QueueSceneWatch() override;

private:
    engine::Engine& _engine;
    engine::EventToken _unloading = 0;
    engine::EventToken _cleared = 0;
};

}  // namespace game
