/*
 * Forwards floating text requests to whichever implementation one shared slot currently holds.
 * Both Initialize overloads fill that slot, and a later one replaces an earlier one.
 */
#include "framework/services/FloatingTextService.h"

#include "framework/core/ResettableStatic.h"
#include "framework/services/DummyFloatingTextService.h"
#include "framework/services/ServiceSlot.h"

namespace framework {
namespace {

using Slot = ServiceSlot<IFloatingTextService, DummyFloatingTextService>;

Slot& State() {
    static framework::ResettableStatic<Slot> slotHolder;
    Slot& slot = slotHolder.Get();
    return slot;
}

}  // namespace

IFloatingTextService& FloatingTextService::Current() {
    return State().Current();
}

void FloatingTextService::Initialize(IFloatingTextService* service) {
    // The pointer must belong to a scene component; any other object is refused with a warning and
    // the current service stays.
    State().Install(service);
}

void FloatingTextService::Initialize(std::shared_ptr<IFloatingTextService> service) {
    State().Install(std::move(service));
}

}  // namespace framework
