/*
 * Ties a component to the pool it came from, so that Destruct releases it there before marking it
 * destroyed and raising Destructed.
 */
#include "framework/pooling/PooledComponent.h"

#include "framework/pooling/PoolManager.h"

namespace framework {

void PooledComponent::Init(PoolManager& manager) {
    _manager = &manager;
}

void PooledComponent::Destruct(bool isQuit) {
    if (!_manager) {
        BaseComponent::Destruct(isQuit);
        return;
    }
    _manager->Release(*this);
    SetIsDestroyed(true);
    OnDestructed(false);
}

}  // namespace framework
