/*
 * Places pooled UI effects on the application canvas through static calls. Awake publishes the
 * manager and the pool on its object in shared state; Spawn then fetches the pool, has Prepare
 * work out the parent and canvas position, takes an item and hands it to Place. Prepare runs
 * before the pool is asked, so a missing canvas leaves no activated item behind.
 */
#include "framework/pooling/UIParticleManager.h"

#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/extensions/CanvasExtensions.h"

namespace framework {
namespace {

struct ManagerState {
    UIParticleManager::CanvasProvider canvasProvider;
    engine::Ref<UIParticleManager> instance;
    engine::Ref<PoolManager> poolManager;
};

ManagerState& State() {
    static framework::ResettableStatic<ManagerState> stateHolder;
    ManagerState& state = stateHolder.Get();
    return state;
}

}  // namespace

void UIParticleManager::SetCanvasProvider(CanvasProvider provider) {
    State().canvasProvider = std::move(provider);
}

// A later manager replaces both references, so the default parent and the pool come from the same
// manager.
void UIParticleManager::Awake() {
    State().instance = this;
    State().poolManager = GetComponent<PoolManager>();
}

PoolManager* UIParticleManager::Pool() {
    return State().poolManager.Get();
}

bool UIParticleManager::Prepare(engine::Vector3 position, engine::RectTransform* parent, engine::Vector2& at,
                                engine::RectTransform*& under) {
    ManagerState& state = State();
    engine::ui::Canvas* canvas = state.canvasProvider ? state.canvasProvider() : nullptr;
    if (!canvas) {
        Debugger::LogWarning("UIParticleManager: no application canvas to place effects on; nothing spawned");
        return false;
    }
    // May still end up null, when the caller names no parent and the manager has none; Place then
    // detaches the item from its pool's object.
    under = parent ? parent : (state.instance ? state.instance->_parent.Get() : nullptr);
    at = CanvasExtensions::WorldToCanvas(*canvas, position);
    return true;
}

void UIParticleManager::Place(PooledUIComponent& item, engine::RectTransform* under, engine::Vector2 at) {
    engine::GameObject& object = item.GetGameObject();
    object.SetParent(under ? &under->GetGameObject() : nullptr, true);
    engine::RectTransform& rect = item.GetRectTransform();
    // Local values are written after parenting, since they are relative to the new parent and a
    // reused item still carries its last placement.
    rect.SetLocalPosition({at.x, at.y, 0});
    rect.SetLocalScale({1, 1, 1});
}

PooledUIComponent* UIParticleManager::Create(const std::string& name, engine::Vector3 position,
                                             engine::RectTransform* parent, std::optional<int> order) {
    PooledUIComponent* item = Spawn<PooledUIComponent>(name, position, parent);
    if (item && order) item->SetSortingOrder(*order);
    return item;
}

}  // namespace framework
