#pragma once

#include "engine/core/Event.h"
#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
}

namespace game {

// When a scene is about to be left, grants option 0 of the pending pick boxes the queue will not
// show (their icon never flew, or their pick was dropped), for as long as its engine lives.
class PickBoxSceneWatch final : public engine::EngineSystem {
public:
    explicit PickBoxSceneWatch(engine::Engine& engine);
    ~PickBoxSceneWatch() override;

private:
    engine::Engine& _engine;
    engine::EventToken _unloading = 0;
};

}  // namespace game
