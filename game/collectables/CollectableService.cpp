/*
 * Keeps one resettable slot for the icon spawner and passes each call on to it. The slot's
 * fallback type is DummyCollectableManager, so Current can return a reference. A raw pointer stays
 * owned by its scene, a shared one is kept.
 */
#include "game/collectables/CollectableService.h"

#include "framework/core/ResettableStatic.h"
#include "framework/services/ServiceSlot.h"
#include "game/collectables/DummyCollectableManager.h"

namespace game {
namespace {

using Slot = framework::ServiceSlot<ICollectableService, DummyCollectableManager>;

Slot& State() {
    static framework::ResettableStatic<Slot> slotHolder;
    Slot& slot = slotHolder.Get();
    return slot;
}

}  // namespace

ICollectableService& CollectableService::Current() {
    return State().Current();
}

void CollectableService::Initialize(ICollectableService* service) {
    State().Install(service);
}

void CollectableService::Initialize(std::shared_ptr<ICollectableService> service) {
    State().Install(std::move(service));
}

void CollectableService::Reset() {
    State().Reset();
}

}  // namespace game
