#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class GameObject;
class RectTransform;
class Engine;
class Routine;

// Base of every behaviour attached to a GameObject. The engine calls the hooks:
// Awake and OnEnable when the object first becomes active (inside Instantiate or a scene build,
// sorted by ExecutionOrder then creation), Start once before the first Update, Update and
// LateUpdate each frame while active and enabled, OnDisable, and OnDestroy at the end of the
// frame in which it was destroyed. A hook that throws is logged with the object's path.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    RectTransform& Transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const;

    // Lower runs earlier among Awake/OnEnable batches and every per-frame hook.
    virtual int ExecutionOrder() const { return 0; }

    template <typename T>
    T* GetComponent() const;

    // "Root/Child/Object" for logs, plus the component's type.
    std::string DebugName() const;

    // --- routines and timed calls (stepped in the frame's timed phase; see RoutineRunner, TimedCalls) ---
    // Runs the routine's first step now. It ends when this component is destroyed or its object goes
    // inactive, not when the component is disabled. On an inactive object: logs, returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();
    // Calls fn after `seconds` of scaled time (0: the next frame); the name is for CancelInvoke.
    void Invoke(std::string name, double seconds, std::function<void()> fn);
    // Calls fn after `first` seconds (0: the next frame), then every `interval` seconds.
    void InvokeRepeating(std::string name, double first, double interval, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* _gameObject = nullptr;
    std::uint64_t _creationSeq = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran more recently than OnDisable
    bool _pendingDestroy = false;
    bool _destroyed = false;
};

}  // namespace engine

// Components almost always need their GameObject; GetComponent<T> is defined there.
#include "engine/scene/GameObject.h"
