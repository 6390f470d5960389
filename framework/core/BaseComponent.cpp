/*
 * Sets the matching flag before raising each lifecycle event, so that a handler already sees the
 * new state.
 */
#include "framework/core/BaseComponent.h"

namespace framework {

void BaseComponent::Start() { OnStarted(); }

void BaseComponent::OnStarted() {
    _isStarted = true;
    Started.Raise(*this);
}

void BaseComponent::OnDestroy() {
    _isDestroyed = true;
    Destroyed.Raise(*this);
}

void BaseComponent::Destruct(bool isQuit) {
    _isDestroyed = true;
    OnDestructed(isQuit);
    // Requested last, so Destructed handlers run before the object is handed over for destruction.
    engine::Destroy(&GetGameObject());
}

void BaseComponent::OnDestructed(bool isQuit) { Destructed.Raise(*this, isQuit); }

}  // namespace framework
