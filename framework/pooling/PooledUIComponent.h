#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/pooling/IPooledComponent.h"
#include "framework/ui/BaseUIComponent.h"

namespace framework {

// A pooled widget: Destruct gives it back to its pool instead of destroying it.
class PooledUIComponent : public BaseUIComponent, public IPooledComponent {
public:
    const std::string& PoolID() const override { return _poolID; }
    void SetPoolID(std::string id) override { _poolID = std::move(id); }
    void Init(PoolManager& manager) override;
    engine::GameObject& PooledObject() const override { return GetGameObject(); }
    engine::RectTransform& PooledTransform() const override { return Transform(); }

    // Back to the pool when it has one; IsDestroyed set and Destructed raised with false whatever
    // isQuit says. A widget without a pool stays as it is.
    void Destruct(bool isQuit) override;

protected:
    void OnReleased(PoolManager& /*manager*/) override {}

private:
    engine::Ref<PoolManager> _manager;
    std::string _poolID;
};

}  // namespace framework
