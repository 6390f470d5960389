/*
 * Serves static spawn calls from one shared pool reference. Awake() stores the PoolManager found
 * on its own object, replacing the one stored before; Create() takes an instance from that pool,
 * places it and, if asked, sets its sorting order.
 */
#include "framework/pooling/ParticleManager.h"

#include "engine/ui/WorldParticleEmitter.h"
#include "framework/core/ResettableStatic.h"

namespace framework {
namespace {

engine::Ref<PoolManager>& SharedPool() {
    static framework::ResettableStatic<engine::Ref<PoolManager>> poolHolder;
    engine::Ref<PoolManager>& pool = poolHolder.Get();
    return pool;
}

}  // namespace

void ParticleManager::Awake() {
    SharedPool() = GetComponent<PoolManager>();
}

PoolManager* ParticleManager::Pool() {
    return SharedPool().Get();
}

void ParticleManager::Place(PooledComponent& item, engine::RectTransform* parent, engine::Vector3 position) {
    // The parent comes first because the local position is relative to it.
    item.GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, true);
    item.Transform().SetLocalPosition(position);
}

PooledComponent* ParticleManager::Create(const std::string& name, engine::Vector3 position,
                                         engine::RectTransform* parent, std::optional<int> order) {
    PooledComponent* item = Create<PooledComponent>(name, position, parent);
    if (item && order) {
        // An effect without an emitter on its root is still returned, and the order is dropped
        // silently.
        if (auto* emitter = item->GetComponent<engine::ui::WorldParticleEmitter>())
            emitter->SetSortingOrder(*order);
    }
    return item;
}

}  // namespace framework
