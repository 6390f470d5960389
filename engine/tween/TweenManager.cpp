/*
 * Owns the root tweens, steps them once per Animation phase and kills them when an object they are
 * bound to is destroyed. Adopt puts a tween in _roots, and Bind lists it in _bound under its
 * target or link owner, for lookup by object. Dying takes a tween out of _bound at once but merely
 * marks _roots dirty; Purge drops it at the end of a step, so raw pointers hold while callbacks
 * run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

TweenManager::TweenManager(Engine& engine) : _engine(engine) {}

TweenManager::~TweenManager() {
    // The index goes first, as its raw pointers refer to tweens the roots own. Nothing calls Die
    // here, so OnKill and finished hooks do not run.
    _bound.clear();
    _roots.clear();
}

TweenManager& TweenManager::Current() {
    return Engine::Current().GetSystem<TweenManager>();
}

TweenHandle TweenManager::Adopt(const std::shared_ptr<Tween>& tween, const Object* target) {
    // Set before SetTarget, which binds through this pointer.
    tween->_manager = this;
    tween->_birthFrame = _engine.GetFrameTime().frameCount;
    if (target) tween->SetTarget(*target);
    _roots.push_back(tween);
    return TweenHandle(tween);
}

int TweenManager::KillAll(bool complete) {
    // A copy, because callbacks may add tweens and reallocate the list. Tweens they add are not
    // killed by this call.
    const auto roots = _roots;
    int count = 0;
    for (const auto& tween : roots) {
        if (tween->IsKilled() || tween->IsNested()) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    for (Tween* tween : RootsTargeting(target)) {
        // The callbacks of an earlier Kill in this loop may have killed this one too.
        if (tween->IsKilled()) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::Complete(const Object& target) {
    int count = 0;
    for (Tween* tween : RootsTargeting(target)) {
        if (tween->IsKilled()) continue;
        tween->Complete();
        ++count;
    }
    return count;
}

std::size_t TweenManager::ActiveCount() const {
    // Dead and nested tweens stay listed until the next purge, so the list's size would count too
    // many.
    return static_cast<std::size_t>(std::count_if(_roots.begin(), _roots.end(), [](const auto& tween) {
        return !tween->IsKilled() && !tween->IsNested();
    }));
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const FrameTime& time = _engine.GetFrameTime();
    Step(time.deltaTime, time.unscaledDeltaTime, time.frameCount);
}

void TweenManager::Step(double scaled, double unscaled, std::int64_t frame) {
    // Tweens made by callbacks during the step are appended and wait for the next one; nothing
    // leaves the list before Purge, so the pointers stay good while callbacks run.
    const std::size_t count = _roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _roots[i].get();
        if (tween->IsKilled() || tween->IsNested() || !tween->_playing || tween->IsComplete()) continue;
        // A tween made in frame 10 first moves in frame 11, which leaves the rest of its first
        // frame to set options or add it to a sequence.
        if (tween->_birthFrame >= frame) continue;
        if (!tween->BindingsAlive()) {
            tween->Die(false);
            continue;
        }
        const double dt = tween->IgnoresTimeScale() ? unscaled : scaled;
        // With time stopped, a tween that has begun has nothing to do, but one without delay must
        // still begin and show its start.
        if (dt <= 0 && tween->HasBegun()) continue;
        try {
            tween->Advance(dt);
        } catch (const std::exception& e) {
            // Call already catches what user callbacks throw, so this handles exceptions from the
            // rest of the step. One failing tween does not stop the others.
            Log::Exception(e, "tween step; the tween is dropped");
            tween->Die(false);
            continue;
        }
        if (!tween->IsKilled() && tween->IsComplete() && tween->AutoKill()) tween->Die(true);
    }
    Purge();
}

void TweenManager::Purge() {
    if (!_dirty) return;
    _dirty = false;
    std::erase_if(_roots, [](const auto& tween) { return tween->IsKilled() || tween->IsNested(); });
}

void TweenManager::OnComponentDestroyed(Component& component) {
    if (_bound.empty()) return;
    KillBoundTo(&component);
    // An object dies with its transform, so tweens bound to the object go too.
    GameObject& object = component.GetGameObject();
    if (&object.Transform() == &component) KillBoundTo(&object);
}

void TweenManager::KillBoundTo(const Object* object) {
    const auto found = _bound.find(object);
    if (found == _bound.end()) return;
    // A copy, because Die unbinds the tween, which edits this list and may erase its map entry.
    const std::vector<Tween*> bound = found->second;
    for (Tween* tween : bound) {
        Tween& root = tween->Root();
        // Several bound tweens can share a root, and the first one kills it for all. OnKill does
        // not run.
        if (!root.IsKilled()) root.Die(false);
    }
}

std::vector<Tween*> TweenManager::RootsTargeting(const Object& target) const {
    std::vector<Tween*> roots;
    const auto found = _bound.find(&target);
    if (found == _bound.end()) return roots;
    for (Tween* tween : found->second) {
        // The index mixes targets and link owners, so the key is compared to leave out tweens
        // merely linked to the object.
        if (!tween->IsNested() && tween->_targetKey == &target) roots.push_back(tween);
    }
    return roots;
}

void TweenManager::Bind(Tween& tween, const Object& object) {
    _bound[&object].push_back(&tween);
}

void TweenManager::Unbind(Tween& tween, const Object* object) {
    const auto found = _bound.find(object);
    if (found == _bound.end()) return;
    auto& list = found->second;
    const auto it = std::find(list.begin(), list.end(), &tween);
    // Removes one entry per call: a tween whose target and link are the same object is listed
    // twice and unbound twice.
    if (it != list.end()) list.erase(it);
    // Dropping empty lists lets OnComponentDestroyed return early when nothing is bound.
    if (list.empty()) _bound.erase(found);
}

}  // namespace engine::tween
