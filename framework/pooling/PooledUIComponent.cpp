/*
 * Ties a widget to its pool: Destruct releases it there if one was set, then marks it destroyed.
 */
#include "framework/pooling/PooledUIComponent.h"

#include "framework/pooling/PoolManager.h"

namespace framework {

void PooledUIComponent::Init(PoolManager& manager) {
    _manager = &manager;
}

void PooledUIComponent::Destruct(bool /*isQuit*/) {
    if (_manager) _manager->Release(*this);
    SetIsDestroyed(true);
    OnDestructed(false);
}

}  // namespace framework
