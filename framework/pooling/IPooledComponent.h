#pragma once

#include <string>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace framework {

class PoolManager;

// What a pool needs of the component on the root of each of its instances.
class IPooledComponent {
public:
    virtual ~IPooledComponent() = default;

    // The id of the pool that made the instance.
    virtual const std::string& PoolID() const = 0;
    virtual void SetPoolID(std::string id) = 0;
    // Remembers the owning pool.
    virtual void Init(PoolManager& manager) = 0;
    virtual engine::GameObject& PooledObject() const = 0;
    virtual engine::RectTransform& PooledTransform() const = 0;
    // Called after the instance went back to the pool (also when the pool is being destroyed).
    virtual void OnReleased(PoolManager& manager) = 0;
};

}  // namespace framework
