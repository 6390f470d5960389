/*
 * Handles a behaviour's enabled state with its hooks, and forwards routines and timed calls to
 * RoutineRunner and TimedCalls with this component as the owner. Whatever starts work goes through
 * Get, which throws without a current engine. Stopping, cancelling and asking go through Find, and
 * without an engine do nothing or answer false.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/loop/Engine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/routines/TimedCalls.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Component::~Component() = default;

// Needs _gameObject, which GameObject::Attach sets after construction, so a component's
// constructor cannot use it.
RectTransform& Component::Transform() const { return _gameObject->Transform(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

bool Component::IsPendingDestroy() const {
    return _pendingDestroy || (_gameObject && _gameObject->IsPendingDestroy());
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    Engine& engine = Engine::Current();
    // On an inactive object just the flag changes and no hook runs.
    if (!_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        engine.ActivateComponent(*this);
    } else if (_enableCalled) {
        // Cleared before the hook, so an OnDisable that deactivates the object is not called a
        // second time.
        _enableCalled = false;
        engine.RunHook(*this, "OnDisable", [this] { OnDisable(); });
    }
}

std::string Component::DebugName() const {
    std::string path = _gameObject ? _gameObject->Path() : std::string("<detached>");
    // typeid gives the derived type, in a spelling that depends on the platform.
    return path + " (" + typeid(*this).name() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineRunner::Get().Start(this, std::move(routine));
}

// The handle is not checked against this component, so a routine of another owner can be stopped
// here too.
void Component::StopRoutine(const RoutineHandle& routine) {
    if (RoutineRunner* runner = RoutineRunner::Find()) runner->Stop(routine);
}

void Component::StopAllRoutines() {
    if (RoutineRunner* runner = RoutineRunner::Find()) runner->StopAll(*this);
}

void Component::Invoke(std::string name, double seconds, std::function<void()> fn) {
    TimedCalls::Get().Invoke(*this, std::move(name), seconds, std::move(fn));
}

void Component::InvokeRepeating(std::string name, double first, double interval, std::function<void()> fn) {
    TimedCalls::Get().InvokeRepeating(*this, std::move(name), first, interval, std::move(fn));
}

void Component::CancelInvoke() {
    if (TimedCalls* calls = TimedCalls::Find()) calls->Cancel(*this);
}

void Component::CancelInvoke(const std::string& name) {
    if (TimedCalls* calls = TimedCalls::Find()) calls->Cancel(*this, name);
}

bool Component::IsInvoking() const {
    const TimedCalls* calls = TimedCalls::Find();
    return calls && calls->IsInvoking(*this);
}

bool Component::IsInvoking(const std::string& name) const {
    const TimedCalls* calls = TimedCalls::Find();
    return calls && calls->IsInvoking(*this, name);
}

}  // namespace engine
