#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "framework/pooling/IPooledComponent.h"

namespace framework {

// A plain pooled component: Destruct gives it back to its pool instead of destroying it.
class PooledComponent : public BaseComponent, public IPooledComponent {
public:
    const std::string& PoolID() const override { return _poolID; }
    void SetPoolID(std::string id) override { _poolID = std::move(id); }
    void Init(PoolManager& manager) override;
    engine::GameObject& PooledObject() const override { return GetGameObject(); }
    engine::RectTransform& PooledTransform() const override { return Transform(); }

    // Back to the pool, IsDestroyed set, Destructed raised with false whatever isQuit says. Without
    // a pool (it was not made by one) the object is destroyed as any other.
    void Destruct(bool isQuit) override;

protected:
    void OnReleased(PoolManager& /*manager*/) override {}

private:
    engine::Ref<PoolManager> _manager;
    std::string _poolID;
};

}  // namespace framework
