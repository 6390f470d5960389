#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PooledComponent.h"

namespace framework {

// Spawns particle effects in the world from the pool on its object. The last created manager
// serves the static calls.
class ParticleManager : public BaseComponent {
public:
    // The effect under parent (a scene root when none) at the local position, drawn at the given
    // sorting order when there is one. None without a manager or when the pool has nothing.
    static PooledComponent* Create(const std::string& name, engine::Vector3 position,
                                   engine::RectTransform* parent = nullptr, std::optional<int> order = {});
    template <typename T>
    static T* Create(const std::string& name, engine::Vector3 position,
                     engine::RectTransform* parent = nullptr) {
        PoolManager* pool = Pool();
        T* item = pool ? pool->Get<T>(name) : nullptr;
        if (item) Place(*item, parent, position);
        return item;
    }

protected:
    void Awake() override;

private:
    static PoolManager* Pool();
    static void Place(PooledComponent& item, engine::RectTransform* parent, engine::Vector3 position);
};

}  // namespace framework
