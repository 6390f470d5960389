/*
 * Runs the frame loop and the life of components within it. Registering a component on an active
 * object activates it, which runs Awake and OnEnable and queues Start; later frames call its
 * updates until a queued destroy is carried out. Hooks are game code and may add, disable or
 * destroy components during a walk, so lists hold Refs that are looked up again before use.
 * Destroyed objects lie in grave lists until RunDestroys or ShutDown frees them. Apart from Post,
 * calls belong on the thread that runs the frames.
 */
#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Engine* s_current = nullptr;

// Posting is the one call other threads may make.
std::mutex& PostMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Engine::Engine(EngineOptions options) : _options(options), _scenes(*this) {
    if (s_current) throw std::logic_error("only one engine may exist at a time");
    s_current = this;
    if (options.steppedClock) {
        _clock = std::make_unique<SteppedClock>();
    } else {
        _clock = std::make_unique<SteadyClock>();
    }
    _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    _activeScene = std::make_unique<Scene>("Untitled");
}

Engine::~Engine() {
    // Hooks run by ShutDown can still call Current, because s_current is cleared afterwards. After
    // Quit this call returns at once.
    ShutDown();
    s_current = nullptr;
}

Engine& Engine::Current() {
    if (!s_current) throw std::logic_error("no engine is running");
    return *s_current;
}

bool Engine::HasCurrent() { return s_current != nullptr; }

void Engine::Step(double dt) {
    auto* stepped = dynamic_cast<SteppedClock*>(_clock.get());
    if (!stepped) throw std::logic_error("Step needs the stepped clock; use RunFrame with the real clock");
    stepped->Advance(dt);
    Frame(dt);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !_hasQuit; ++i) Step(FrameInterval);
}

void Engine::StepSeconds(double seconds) {
    // Part of a frame counts as a whole one: 2.5 intervals run 3 frames. The 1e-9 absorbs division
    // error, so a quotient of 3.0000000000000004 gives 3 rather than 4.
    StepFrames(static_cast<int>(std::ceil(seconds / FrameInterval - 1e-9)));
}

void Engine::RunFrame() {
    const double now = _clock->Now();
    const double delta = now - _lastReal;
    _lastReal = now;
    Frame(delta);
}

void Engine::Frame(double realDelta) {
    if (_hasQuit) return;
    _time.frameCount++;
    _time.unscaledDeltaTime = realDelta;
    _time.unscaledTime += realDelta;
    // The cap comes before the scale and leaves the unscaled times alone: with a maximum of 0.1
    // and a scale of 2, a frame of 0.5 s gives deltaTime 0.2 and unscaledDeltaTime 0.5.
    _time.deltaTime = std::min(realDelta, _options.maximumDeltaTime) * _time.timeScale;
    _time.scaledTime += _time.deltaTime;
    _time.realTime = _clock->Now();

    RunPhase(FramePhase::Input);
    RunStarts();
    RunUpdates(false);
    RunPhase(FramePhase::Timed);
    RunPhase(FramePhase::Animation);
    RunUpdates(true);
    RunPosted();
    _scenes.StepLoads();
    // Comes after the posted work and scene loads, so destroys they queue are done this frame, and
    // before Layout and Render, so those phases run with the destroyed objects already gone.
    RunDestroys();
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);

    if (_quitRequested) Quit();
}

void Engine::Quit() {
    if (_hasQuit || _quitting) return;
    _quitting = true;
    _quitRequested = true;
    BroadcastHook("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    Quitting.Raise();
    ShutDown();
    _hasQuit = true;
}

void Engine::RunPhase(FramePhase phase) {
    // The order is rebuilt only when systems were added, so a frame allocates nothing here. A system
    // added during the walk is not in it and steps from the next phase on.
    if (_phaseOrderSize != _systems.size()) {
        _phaseOrder.clear();
        for (auto& s : _systems) _phaseOrder.push_back(s.get());
        std::stable_sort(_phaseOrder.begin(), _phaseOrder.end(),
                         [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
        _phaseOrderSize = _systems.size();
    }
    const std::size_t count = _phaseOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            _phaseOrder[i]->OnPhase(phase);
        } catch (const std::exception& e) {
            Log::Exception(e, "engine system step");
        }
    }
}

void Engine::RunStarts() {
    // Taken out first: a component activated by a Start below joins the new list and is started in
    // a later frame.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // ActivateComponent can queue a component more than once before it starts; _started drops
        // the repeats.
        if (!c || c->_started || c->_destroyed) continue;
        if (!c->IsActiveAndEnabled()) {
            _pendingStart.push_back(ref);
            continue;
        }
        c->_started = true;
        RunHook(*c, "Start", [c] { c->Start(); });
    }
}

void Engine::RunUpdates(bool late) {
    if (_componentsUnsorted) {
        std::stable_sort(_components.begin(), _components.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* x = a.Get();
            const Component* y = b.Get();
            // Dead entries sort behind live ones and count as equal to one another, which keeps
            // this a valid ordering for the sort.
            if (!x || !y) return x && !y;
            return x->ExecutionOrder() < y->ExecutionOrder();
        });
        _componentsUnsorted = false;
    }
    // The count is fixed so that components registered during the walk are left out, and an index
    // stays good when the vector grows.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i].Get();
        if (!c || !c->_started || c->_pendingDestroy || !c->IsActiveAndEnabled() || c->_gameObject->IsPendingDestroy()) {
            continue;
        }
        if (late) {
            RunHook(*c, "LateUpdate", [c] { c->LateUpdate(); });
        } else {
            RunHook(*c, "Update", [c] { c->Update(); });
        }
    }
}

void Engine::Post(std::function<void()> work, Ref<Object> owner, bool owned) {
    std::lock_guard lock(PostMutex());
    _posted.push_back({std::move(work), std::move(owner), owned});
}

void Engine::RunPosted() {
    std::vector<PostedItem> items;
    {
        std::lock_guard lock(PostMutex());
        // The swap keeps the work outside the lock, so work may itself call Post without deadlock;
        // what it posts runs next frame.
        items.swap(_posted);
    }
    for (auto& item : items) {
        // A null owner alone is ambiguous: the flag tells work whose owner has died, which is
        // dropped, from work posted without one.
        if (item.owned && !item.owner) continue;
        try {
            item.work();
        } catch (const std::exception& e) {
            Log::Exception(e, "posted work item");
        } catch (...) {
            Log::Error("posted work item threw a non-standard exception");
        }
    }
}

void Engine::RunDestroys() {
    // OnDisable and OnDestroy may queue further destroys, so this repeats until both lists stay
    // empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto objects = std::move(_destroyObjects);
        auto components = std::move(_destroyComponents);
        _destroyObjects.clear();
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) DestroyObjectNow(*o);
        }
    }
    _graveComponents.clear();
    _graveObjects.clear();
    CompactComponents();
}

void Engine::CompactComponents() {
    std::erase_if(_components, [](const Ref<Component>& r) { return !r; });
}

// A failing hook is logged and the caller's walk goes on. The name is read after the hook has run,
// so a component must still be in memory then, even if its hook destroyed it.
void Engine::RunHook(Component& component, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e, std::string(hook) + " of " + component.DebugName());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + component.DebugName() + " threw a non-standard exception");
    }
}

void Engine::RegisterComponent(Component& component) {
    component._creationSeq = NextCreationSeq();
    if (!_components.empty()) {
        const Component* last = _components.back().Get();
        // While the list is sorted, comparing with the last entry is enough: after orders 0 and 5,
        // adding 3 sets the flag and adding 5 does not. A dead last entry has no order to compare,
        // so it sets the flag too.
        if (!last || last->ExecutionOrder() > component.ExecutionOrder()) _componentsUnsorted = true;
    }
    _components.emplace_back(&component);
    if (component._gameObject->ActiveInHierarchy()) ActivateComponent(component);
}

void Engine::ActivateComponent(Component& c) {
    if (c._destroyed || c._gameObject->_destroyed) return;
    // During a build Awake is put off until EndBuild, so it runs when the whole tree is in place.
    if (_buildDepth > 0 && !c._awoken) {
        _pendingAwake.emplace_back(&c);
        return;
    }
    // Awake may destroy this component, so the Ref is checked before c is touched again.
    Ref<Component> ref(&c);
    if (!c._awoken) {
        c._awoken = true;
        RunHook(c, "Awake", [&c] { c.Awake(); });
        if (!ref || c._destroyed) return;
    }
    // Awake runs for a disabled component too, OnEnable does not. _enableCalled records that an
    // OnDisable is owed on destruction.
    if (c._enabled && c._gameObject->ActiveInHierarchy() && !c._enableCalled) {
        c._enableCalled = true;
        RunHook(c, "OnEnable", [&c] { c.OnEnable(); });
    }
    if (ref && !c._started) _pendingStart.push_back(ref);
}

void Engine::EndBuild() {
    // Builds nest, and the outermost end does the work. The depth is 0 by then, so
    // ActivateComponent wakes the components instead of queueing them again.
    if (--_buildDepth > 0) return;
    while (!_pendingAwake.empty()) {
        auto batch = std::move(_pendingAwake);
        _pendingAwake.clear();
        std::vector<Component*> live;
        for (auto& ref : batch) {
            if (Component* c = ref.Get()) live.push_back(c);
        }
        std::stable_sort(live.begin(), live.end(), [](Component* a, Component* b) {
            if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
            return a->_creationSeq < b->_creationSeq;
        });
        // Plain pointers served for the sort, where no hooks run. From here they are Refs again,
        // since one Awake may destroy a later component.
        std::vector<Ref<Component>> refs(live.begin(), live.end());
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (c && !c->_destroyed && c->_gameObject->ActiveInHierarchy()) ActivateComponent(*c);
        }
    }
}

void Engine::NotifyDeactivated(Component& component) {
    // By index: game code run by a notice (a cancellation callback) may add a system.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnComponentDeactivated(component);
}

void Engine::QueueDestroy(GameObject& object) {
    // The flag takes effect at once, so updates skip the object's components, while the object
    // itself stays until the queue is worked off.
    object._pendingDestroy = true;
    _destroyObjects.emplace_back(&object);
}

void Engine::QueueDestroy(Component& component) {
    component._pendingDestroy = true;
    _destroyComponents.emplace_back(&component);
}

void Engine::DestroyObjectNow(GameObject& root) {
    if (root._destroyed) return;
    // Gather the subtree first: hooks below may change the tree.
    std::vector<Ref<GameObject>> subtree;
    root.ForEachInSubtree([&](GameObject& o) { subtree.emplace_back(&o); }, true);
    for (auto& ref : subtree) {
        // The whole subtree is marked before a hook runs, so hooks can neither activate components
        // in it nor start destroying it again.
        ref->_destroyed = true;
        ref->_pendingDestroy = true;
    }
    for (auto& ref : subtree) {
        GameObject* o = ref.Get();
        if (!o) continue;
        std::vector<Ref<Component>> components;
        for (auto& c : o->_components) components.emplace_back(c.get());
        for (auto& cref : components) {
            Component* c = cref.Get();
            if (c && c->_enableCalled) {
                c->_enableCalled = false;
                RunHook(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    // A second pass, so that the OnDisable calls are finished throughout the subtree before the
    // first OnDestroy.
    for (auto& ref : subtree) {
        GameObject* o = ref.Get();
        if (!o) continue;
        std::vector<Ref<Component>> components;
        for (auto& c : o->_components) components.emplace_back(c.get());
        for (auto& cref : components) {
            Component* c = cref.Get();
            if (!c || c->_destroyed) continue;
            if (c->_awoken) RunHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
            c->_destroyed = true;
            for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnComponentDestroyed(*c);
            c->MarkDead();
        }
    }
    // Objects are marked dead after the components of the whole subtree, so an OnDestroy can still
    // reach the other objects in it.
    for (auto& ref : subtree) {
        if (GameObject* o = ref.Get()) o->MarkDead();
    }
    Bury(root.DetachFromOwner());
}

void Engine::DestroyComponentNow(Component& c) {
    if (c._destroyed) return;
    if (c._enableCalled) {
        c._enableCalled = false;
        RunHook(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c._awoken) RunHook(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c._destroyed = true;
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnComponentDestroyed(c);
    c.MarkDead();
    auto& list = c._gameObject->_components;
    // Looked up after the hooks, which may have changed the list. Burying before the erase keeps
    // the component in memory, as callers may still use it.
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        Bury(std::move(*it));
        list.erase(it);
    }
}

void Engine::Bury(std::unique_ptr<GameObject> object) { _graveObjects.push_back(std::move(object)); }
void Engine::Bury(std::unique_ptr<Component> component) { _graveComponents.push_back(std::move(component)); }

void Engine::UnloadScene(Scene& scene) {
    for (GameObject* root : scene.Roots()) DestroyObjectNow(*root);
}

void Engine::SetActiveScene(std::unique_ptr<Scene> scene) { _activeScene = std::move(scene); }

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    for (Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
        for (GameObject* root : scene->Roots()) root->ForEachInSubtree(visit, includeInactive);
    }
}

void Engine::BroadcastHook(const char* hook, const std::function<void(Component&)>& call) {
    // Gathered first because hooks may change the tree. Inactive objects are left out; a disabled
    // component on an active object is still called.
    std::vector<Ref<Component>> components;
    ForEachObject(
        [&](GameObject& o) {
            for (std::size_t i = 0; i < o.ComponentCount(); ++i) components.emplace_back(o.ComponentAt(i));
        },
        false);
    for (auto& ref : components) {
        if (Component* c = ref.Get()) RunHook(*c, hook, [&] { call(*c); });
    }
}

void Engine::SetFocus(bool focused) {
    BroadcastHook("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SetPause(bool paused) {
    BroadcastHook("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::ShutDown() {
    if (_shuttingDown) return;
    // Set first, so a ShutDown reached again from a hook returns at once.
    _shuttingDown = true;
    // Scenes go before systems, because destroying a component notifies the systems.
    UnloadScene(*_activeScene);
    UnloadScene(*_persistentScene);
    _graveComponents.clear();
    _graveObjects.clear();
    _components.clear();
    _pendingStart.clear();
    _pendingAwake.clear();
    while (!_systems.empty()) {
        // Out of the list before it is destroyed: its teardown may run game code that adds a system,
        // which a later pass of this loop destroys.
        std::unique_ptr<EngineSystem> system = std::move(_systems.back());
        _systems.pop_back();
        // typeid needs the live object, so the type entry is erased before the reset.
        _systemsByType.erase(std::type_index(typeid(*system)));
        system.reset();
    }
}

}  // namespace engine
