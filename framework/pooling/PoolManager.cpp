/*
 * Keeps lists of instances by pool id and hands them out. Initialize() creates the configured
 * amounts as inactive children; Take() picks the first inactive one, or makes another if the pool
 * may expand, and activates it; Release() parents it back, deactivates it and notifies it. The
 * active flag alone tells whether an instance is free, so deactivating one without Release() also
 * makes it available again.
 */
#include "framework/pooling/PoolManager.h"

#include <algorithm>

#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Debugger.h"

namespace framework {

void PoolManager::Awake() {
    if (_initOnAwake) Initialize();
}

void PoolManager::Initialize() {
    if (_isInit) return;
    // Set before filling, so a call to Initialize() that arrives while templates are being
    // instantiated returns at once.
    _isInit = true;
    _pooledObjects.clear();
    for (const PooledItemData& data : _items) {
        // An entry skipped here adds no list, so unless another entry shares its id, Take()
        // reports the id as unknown even if the pool may expand.
        if (data.disable || !data.prefab.IsValid() || data.amount <= 0) continue;
        for (int i = 0; i < data.amount; ++i) {
            // A template without a pooled component will not do better on the next try.
            if (!CreateItem(data)) break;
        }
    }
}

IPooledComponent* PoolManager::CreateItem(const PooledItemData& data) {
    // The list comes into being even if the template fails below, so the id is known and Take()
    // can try again when the pool may expand.
    auto& list = _pooledObjects[data.id];
    engine::GameObject* object = engine::Instantiate(data.prefab, &GetGameObject());
    IPooledComponent* pooled = nullptr;
    for (std::size_t i = 0; i < object->ComponentCount() && !pooled; ++i) {
        pooled = dynamic_cast<IPooledComponent*>(object->ComponentAt(i));
    }
    if (!pooled) {
        Debugger::LogWarning("PoolManager: the template \"" + data.prefab.Name() + "\" of pool \"" + data.id +
                             "\" has no pooled component on its root; no instance made");
        engine::DestroyImmediate(object);
        return nullptr;
    }
    pooled->SetPoolID(data.id);
    pooled->Init(*this);
    object->SetActive(false);
    // The reference tells whether the instance still exists, while the interface pointer beside it
    // does not; check component before using pooled.
    list.push_back({engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(pooled)), pooled});
    return pooled;
}

const PooledItemData* PoolManager::GetPooledItem(const std::string& id) const {
    for (const PooledItemData& data : _items) {
        // With duplicate ids the first entry decides how the pool expands, although Initialize()
        // fills the one list from both.
        if (data.id == id) return &data;
    }
    return nullptr;
}

IPooledComponent* PoolManager::Get(const std::string& id) {
    return Take(id, [](IPooledComponent&) { return true; });
}

IPooledComponent* PoolManager::Take(const std::string& id,
                                    const std::function<bool(IPooledComponent&)>& accepts) {
    if (!_isInit) {
        Debugger::LogWarning("PoolManager: asked for \"" + id + "\" before the pools were filled");
        return nullptr;
    }
    auto found = _pooledObjects.find(id);
    if (found == _pooledObjects.end()) {
        Debugger::LogWarning("PoolManager: no pool has the id \"" + id + "\"");
        return nullptr;
    }
    IPooledComponent* candidate = nullptr;
    for (const Entry& entry : found->second) {
        // Destroyed instances keep their entry and are passed over.
        if (entry.component && !entry.pooled->PooledObject().ActiveSelf()) {
            candidate = entry.pooled;
            break;
        }
    }
    if (!candidate) {
        const PooledItemData* data = GetPooledItem(id);
        // A pool that is used up and may not expand gives null without a warning.
        if (!data || !data->prefab.IsValid() || !data->expand) return nullptr;
        candidate = CreateItem(*data);
        if (!candidate) return nullptr;
    }
    // Checked before activation, so a refused instance stays inactive in its pool. Only this one
    // candidate is tried.
    if (!accepts(*candidate)) {
        Debugger::LogWarning("PoolManager: pool \"" + id + "\" holds " +
                             dynamic_cast<engine::Component*>(candidate)->DebugName() +
                             ", not the type asked for; nothing handed out");
        return nullptr;
    }
    candidate->PooledObject().SetActive(true);
    return candidate;
}

void PoolManager::Release(IPooledComponent& item) {
    auto found = _pooledObjects.find(item.PoolID());
    if (found == _pooledObjects.end()) {
        Debugger::LogWarning("PoolManager: cannot release an instance of \"" + item.PoolID() +
                             "\": this manager has no such pool");
        return;
    }
    const auto& list = found->second;
    // Compares addresses, because an instance from another manager can carry the same pool id;
    // such an instance is left untouched.
    const bool ours =
        std::any_of(list.begin(), list.end(), [&item](const Entry& entry) { return entry.pooled == &item; });
    if (!ours) return;
    // A manager that is being destroyed can no longer take the instance as a child, but the
    // instance is still notified below.
    if (!IsDestroyed()) {
        item.PooledObject().SetParent(&GetGameObject(), true);
        item.PooledObject().SetActive(false);
    }
    // The instance already counts as free here, so a Get() made inside the callback may hand it
    // out again.
    item.OnReleased(*this);
}

void PoolManager::AllRelease() {
    // Over a copy: OnReleased may hand instances out again.
    auto pools = _pooledObjects;
    for (auto& [id, list] : pools) {
        for (const Entry& entry : list) {
            // The copied entries refer to the same instances, so this reads their present state
            // and skips those an earlier callback has destroyed or released.
            if (entry.component && entry.pooled->PooledObject().ActiveSelf()) Release(*entry.pooled);
        }
    }
}

std::vector<IPooledComponent*> PoolManager::Instances(const std::string& id) const {
    std::vector<IPooledComponent*> out;
    auto found = _pooledObjects.find(id);
    if (found == _pooledObjects.end()) return out;
    for (const Entry& entry : found->second) {
        // Includes both free and handed-out instances.
        if (entry.component) out.push_back(entry.pooled);
    }
    return out;
}

}  // namespace framework
