/*
 * Spawns reward icons one by one in a routine, with a DummyCollectable in place of any icon the
 * pools cannot give. Awake records the pool manager and its owner in shared static state, and Take
 * draws from it whichever manager was asked to collect. Spawn then places, starts and reports each
 * icon before it waits. The routine holds its manager weakly and OnDestroy clears only state that
 * is its own, so one manager can go while another serves.
 */
#include "game/collectables/CollectableManager.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/core/Yielders.h"
#include "framework/pooling/PoolManager.h"
#include "game/collectables/CollectableService.h"
#include "game/collectables/DummyCollectable.h"

namespace game {
namespace {

struct PoolState {
    engine::Ref<framework::PoolManager> pools;
    // Tells OnDestroy whether the pools are still its own, since a later Awake overwrites both
    // fields.
    engine::Ref<CollectableManager> owner;
};

PoolState& State() {
    static framework::ResettableStatic<PoolState> stateHolder;
    PoolState& state = stateHolder.Get();
    return state;
}

// A pooled icon under the parent at scale 1, or none when the pool gives nothing usable.
ICollectable* Take(std::string_view viewClass, const std::string& name, engine::RectTransform* parent) {
    framework::PoolManager* pools = CollectableManager::Pools();
    if (!pools) return nullptr;
    const std::string id = name.empty() ? std::string(viewClass) : name;
    framework::IPooledComponent* pooled = pools->Get(id);
    if (!pooled) return nullptr;
    auto* collectable = dynamic_cast<ICollectable*>(pooled);
    if (!collectable) {
        framework::Debugger::LogError("CollectableManager: the pool " + id + " holds no flying icon");
        // The object was already taken out, so it must go back here; the caller gets only null and
        // could not return it.
        pools->Release(*pooled);
        return nullptr;
    }
    engine::GameObject& object = pooled->PooledObject();
    object.Transform().SetLocalScale({1, 1, 1});
    if (parent) object.SetParent(&parent->GetGameObject(), false);
    return collectable;
}

// The strings and callbacks come by value because the routine outlives the call, and references
// could dangle once it resumes.
engine::Routine Spawn(engine::Ref<CollectableManager> self, std::string viewClass, engine::Vector3 start,
                      engine::Vector3 end, std::string name, int count, ICollectable::Callback completed,
                      ICollectable::Callback created, ICollectable::Callback initialised) {
    // The icon is given back before completed runs, so that callback may receive one already in
    // its pool. A dummy is no IDestructible and skips the return.
    ICollectable::Callback landed = [completed](ICollectable& collectable) {
        if (collectable.AutoDestruct()) {
            auto* destructible = dynamic_cast<framework::IDestructible*>(&collectable);
            if (destructible && !destructible->IsDestroyed()) destructible->Destruct(false);
        }
        if (completed) completed(collectable);
    };
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* parent = nullptr;
        // Checked anew for each icon, because the manager may be destroyed during a wait; the icon
        // then gets no new parent.
        if (self) parent = self->canvas ? self->canvas.Get() : &self->Transform();
        ICollectable* collectable = Take(viewClass, name, parent);
        // With nothing from the pools the icon lands at once, so the grant still completes.
        std::unique_ptr<DummyCollectable> dummy;
        if (!collectable) {
            // The dummy lives until the end of this turn, past the wait, so callbacks must not
            // keep a pointer to it.
            dummy = std::make_unique<DummyCollectable>();
            collectable = dummy.get();
        }
        // The position must be set before Initialize, as RewardCollectable pops out from where it
        // stands.
        collectable->SetPosition(start);
        collectable->Initialize(start, {end.x, end.y}, landed, initialised);
        // Runs after the start: a RewardCollectable still takes a new delay or end here, but its
        // pop-out length is already fixed. A dummy has landed by now.
        if (created) created(*collectable);
        co_yield framework::Yielders::Get(0.01f);
    }
}

}  // namespace

framework::PoolManager* CollectableManager::Pools() {
    return State().pools.Get();
}

void CollectableManager::Awake() {
    BaseComponent::Awake();
    // A manager with no pool manager takes over too, and so empties the pools an earlier one had
    // set.
    State().pools = GetComponent<framework::PoolManager>();
    State().owner = this;
    if (!State().pools)
        framework::Debugger::LogWarning("CollectableManager on " + GetGameObject().Path() +
                                        ": no pool manager beside it, so reward icons land at once");
}

void CollectableManager::OnDestroy() {
    // A newer service may be installed by now, and it must stay.
    if (&CollectableService::Current() == this) CollectableService::Reset();
    if (State().owner.Get() == this) State() = PoolState{};
    BaseComponent::OnDestroy();
}

engine::Routine CollectableManager::Collect(std::string_view viewClass, engine::Vector3 start,
                                            engine::Vector3 end, std::string name, int count,
                                            ICollectable::Callback completed, ICollectable::Callback created,
                                            ICollectable::Callback initialised) {
    return Spawn(engine::Ref<CollectableManager>(this), std::string(viewClass), start, end, std::move(name),
                 count, std::move(completed), std::move(created), std::move(initialised));
}

}  // namespace game
