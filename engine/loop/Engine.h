#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EngineSystem.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Scene;

struct EngineOptions {
    // Stepped: time moves only through Step(); real: RunFrame() reads the steady clock.
    bool steppedClock = true;
    // A real frame longer than this counts as this much scaled time.
    double maximumDeltaTime = 1.0 / 3.0;
};

// The frame loop and owner of all scenes, objects and systems. One frame:
// input, Start, Update, timed work (routines, tasks, timed calls), animation (tweens),
// LateUpdate, posted work, scene loads, end-of-frame destroys, layout, render, end-of-frame waits.
// Exactly one engine exists at a time; tests make a fresh one per test.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Stepped clock: advance it by dt seconds and run one frame.
    void Step(double dt);
    // Runs n frames of 1/60 s each.
    void StepFrames(int frames);
    // Runs frames of 1/60 s until at least `seconds` of real time passed.
    void StepSeconds(double seconds);
    // Real clock: one frame with the time elapsed since the last.
    void RunFrame();

    static constexpr double FrameInterval = 1.0 / 60.0;

    const FrameTime& GetFrameTime() const { return _time; }
    void SetTimeScale(double scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    double RealNow() const { return _clock->Now(); }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    SceneManager& Scenes() { return _scenes; }
    Scene& ActiveScene() const { return *_activeScene; }
    Scene& PersistentScene() const { return *_persistentScene; }

    // Systems: created on first request, stepped by phase, destroyed after every object.
    template <typename T>
    T& GetSystem();
    template <typename T>
    T* FindSystem() const;

    // Application state. A requested quit takes effect after the current frame. Quit ends the run
    // now, between frames, by the same steps: the OnApplicationQuit hooks, Quitting, the shut-down.
    // Either way those steps run once.
    void RequestQuit() { _quitRequested = true; }
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _hasQuit; }
    void SetFocus(bool focused);
    void SetPause(bool paused);
    Event<> Quitting;

    // Posted work (see MainThread).
    void Post(std::function<void()> work, Ref<Object> owner, bool owned);

    // Every object of every loaded scene, depth-first; includeInactive also visits inactive ones.
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive);
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false);

    // --- called by GameObject and Component ---
    struct BuildScope {
        explicit BuildScope(Engine& e) : engine(e) { ++engine._buildDepth; }
        ~BuildScope() { engine.EndBuild(); }
        Engine& engine;
    };
    void RegisterComponent(Component& component);
    void ActivateComponent(Component& component);
    void NotifyDeactivated(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);
    void RunHook(Component& component, const char* hook, const std::function<void()>& call);
    // Runs an application hook on every active component, over a snapshot.
    void BroadcastHook(const char* hook, const std::function<void(Component&)>& call);
    std::uint64_t NextCreationSeq() { return ++_creationSeq; }
    // Tears down every object of a scene (its hooks run) before a load replaces it.
    void UnloadScene(Scene& scene);
    void SetActiveScene(std::unique_ptr<Scene> scene);

private:
    void Frame(double realDelta);
    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void RunPosted();
    void RunDestroys();
    void EndBuild();
    void ShutDown();
    void CompactComponents();

    EngineOptions _options;
    std::unique_ptr<Clock> _clock;
    FrameTime _time;
    double _lastReal = 0.0;
    int _targetFrameRate = 60;

    SceneManager _scenes;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
    std::vector<EngineSystem*> _phaseOrder;  // _systems by Order, as of _phaseOrderSize systems
    std::size_t _phaseOrderSize = 0;

    std::vector<Ref<Component>> _components;  // every live component, by execution order
    bool _componentsUnsorted = false;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _pendingAwake;
    int _buildDepth = 0;
    std::uint64_t _creationSeq = 0;

    struct PostedItem {
        std::function<void()> work;
        Ref<Object> owner;
        bool owned;
    };
    std::vector<PostedItem> _posted;

    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<std::unique_ptr<GameObject>> _graveObjects;
    std::vector<std::unique_ptr<Component>> _graveComponents;

    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _quitting = false;  // inside Quit: a hook that asks again changes nothing
    bool _shuttingDown = false;
};

template <typename T>
T& Engine::GetSystem() {
    static_assert(std::is_base_of_v<EngineSystem, T>, "GetSystem<T> needs T derived from engine::EngineSystem");
    if (T* found = FindSystem<T>()) return *found;
    auto system = std::make_unique<T>(*this);
    T* raw = system.get();
    _systems.push_back(std::move(system));
    _systemsByType[std::type_index(typeid(T))] = raw;
    return *raw;
}

template <typename T>
T* Engine::FindSystem() const {
    auto it = _systemsByType.find(std::type_index(typeid(T)));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    ForEachObject(
        [&](GameObject& o) {
            for (T* c : o.GetComponents<T>()) found.push_back(c);
        },
        includeInactive);
    return found;
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
