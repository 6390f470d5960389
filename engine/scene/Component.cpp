#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Component::~Component() = default;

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
    if (!_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        engine.ActivateComponent(*this);
    } else if (_enableCalled) {
        _enableCalled = false;
        engine.RunHook(*this, "OnDisable", [this] { OnDisable(); });
    }
}

std::string Component::DebugName() const {
    std::string path = _gameObject ? _gameObject->Path() : std::string("<detached>");
    return path + " (" + typeid(*this).name() + ")";
}

}  // namespace engine
