#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "framework/pooling/IPooledComponent.h"
#include "framework/pooling/PooledItemData.h"

namespace framework {

// String-keyed pools of object templates. Instances live inactive under the pool's object and
// are never destroyed by the pool; they go with the pool's object. Fills its pools when created
// (before ordinarily ordered components) unless told not to.
class PoolManager : public BaseComponent {
public:
    int ExecutionOrder() const override { return -1000; }

    // Set by the scene before the component is created.
    void SetItems(std::vector<PooledItemData> items) { _items = std::move(items); }
    void SetInitOnAwake(bool value) { _initOnAwake = value; }
    const std::vector<PooledItemData>& Items() const { return _items; }
    bool IsInitialized() const { return _isInit; }

    // Fills the pools; runs once.
    void Initialize();

    // The earliest made inactive instance of the pool, activated; else a new one when the pool
    // may grow; else none. None too before Initialize and for an unknown id (logged).
    IPooledComponent* Get(const std::string& id);
    // As Get, but an instance that is not a T is refused (logged) before it is activated.
    template <typename T>
    T* Get(const std::string& id) {
        IPooledComponent* found =
            Take(id, [](IPooledComponent& item) { return dynamic_cast<T*>(&item) != nullptr; });
        return found ? dynamic_cast<T*>(found) : nullptr;
    }

    // Gives an instance back: under the pool's object and inactive (unless the pool is being
    // torn down), then its OnReleased. An instance the pool did not make is ignored.
    void Release(IPooledComponent& item);
    // Releases every active instance of every pool.
    void AllRelease();

    // Instances of one pool in creation order (live ones only); for tests and tools.
    std::vector<IPooledComponent*> Instances(const std::string& id) const;

protected:
    void Awake() override;

private:
    struct Entry {
        engine::Ref<engine::Component> component;
        IPooledComponent* pooled = nullptr;
    };

    // The candidate Get would hand out, activated only when `accepts` takes it.
    IPooledComponent* Take(const std::string& id, const std::function<bool(IPooledComponent&)>& accepts);
    IPooledComponent* CreateItem(const PooledItemData& data);
    const PooledItemData* GetPooledItem(const std::string& id) const;

    bool _initOnAwake = true;
    std::vector<PooledItemData> _items;
    std::map<std::string, std::vector<Entry>> _pooledObjects;
    bool _isInit = false;
};

}  // namespace framework
