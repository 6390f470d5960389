#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRandom.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::tween {

class Tween;

// Owns every root tween and steps them in the animation phase, on scaled time unless a tween
// ignores the time scale. A tween bound to an object (its target or link owner) dies with it,
// at once and without callbacks; an object that is merely inactive keeps its tweens.
class TweenManager final : public EngineSystem {
public:
    explicit TweenManager(Engine& engine);
    // Drops what is left without running any callback: the engine is going away.
    ~TweenManager() override;

    // The running engine's manager.
    static TweenManager& Current();

    // Takes a new tween as a root. It first moves in the next animation step that starts after
    // now, so a tween made in Update counts its time from the next frame.
    TweenHandle Adopt(const std::shared_ptr<Tween>& tween, const Object* target);

    // Each returns how many root tweens it reached.
    int KillAll(bool complete = false);
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target);
    // Roots that are neither killed nor inside a sequence.
    std::size_t ActiveCount() const;

    // Shakes draw from this; seed it for repeatable shakes.
    TweenRandom& Random() { return _random; }
    void SetRandomSeed(std::int32_t seed) { _random.Seed(seed); }

    void OnPhase(FramePhase phase) override;
    void OnComponentDestroyed(Component& component) override;

    // --- for Tween ---
    void Bind(Tween& tween, const Object& object);
    void Unbind(Tween& tween, const Object* object);
    // A root died or joined a sequence; it leaves the root list after the step.
    void MarkDirty() { _dirty = true; }

private:
    void Step(double scaled, double unscaled, std::int64_t frame);
    void Purge();
    void KillBoundTo(const Object* object);
    // Roots whose target is `target`, copied so callbacks may change the lists.
    std::vector<Tween*> RootsTargeting(const Object& target) const;

    Engine& _engine;
    std::vector<std::shared_ptr<Tween>> _roots;
    // Every tween, roots and children, by the objects it is bound to.
    std::unordered_map<const Object*, std::vector<Tween*>> _bound;
    TweenRandom _random;
    bool _dirty = false;
};

}  // namespace engine::tween
