#include "game/collectables/CollectableService.h"

#include "framework/core/StaticState.h"
#include "framework/services/ServiceSlot.h"
#include "game/collectables/DummyCollectableManager.h"

namespace game {
namespace {

using Slot = framework::ServiceSlot<ICollectableService, DummyCollectableManager>;

Slot& State() {
    static Slot slot = [] {
        framework::StaticState::Register([] { State().Reset(); });
        return Slot();
    }();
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
