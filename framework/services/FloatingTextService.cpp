#include "framework/services/FloatingTextService.h"

#include "framework/core/StaticState.h"
#include "framework/services/DummyFloatingTextService.h"
#include "framework/services/ServiceSlot.h"

namespace framework {
namespace {

using Slot = ServiceSlot<IFloatingTextService, DummyFloatingTextService>;

Slot& State() {
    static Slot slot = [] {
        StaticState::Register([] { State().Reset(); });
        return Slot();
    }();
    return slot;
}

}  // namespace

IFloatingTextService& FloatingTextService::Current() {
    return State().Current();
}

void FloatingTextService::Initialize(IFloatingTextService* service) {
    State().Install(service);
}

void FloatingTextService::Initialize(std::shared_ptr<IFloatingTextService> service) {
    State().Install(std::move(service));
}

}  // namespace framework
