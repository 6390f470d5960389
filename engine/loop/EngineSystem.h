#pragma once

namespace engine {

class Component;
class Engine;

// Where in the frame a system is stepped.
enum class FramePhase {
    Input,
    Timed,       // due routines, tasks and timed calls
    Animation,   // tweens and particles
    Layout,
    Render,
    EndOfFrame,  // end-of-frame waits
};

// A per-engine service stepped by the frame loop (routines, tasks, tweens, UI...). Created on
// first use through Engine::GetSystem<T>() and destroyed with the engine, after every object.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
    // Lower steps first within a phase.
    virtual int Order() const { return 0; }
    // The component is being destroyed: drop everything bound to it, now.
    virtual void OnComponentDestroyed(Component& /*component*/) {}
    // The component's object left the active hierarchy.
    virtual void OnComponentDeactivated(Component& /*component*/) {}
};

}  // namespace engine
