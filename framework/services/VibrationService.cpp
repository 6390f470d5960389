/*
 * Gives static access to the one current vibration service, kept in a shared slot that Initialize
 * fills and Current reads.
 */
#include "framework/services/VibrationService.h"

#include "framework/core/ResettableStatic.h"
#include "framework/services/DummyVibrationService.h"
#include "framework/services/ServiceSlot.h"

namespace framework {
namespace {

using Slot = ServiceSlot<IVibrationService, DummyVibrationService>;

Slot& State() {
    static framework::ResettableStatic<Slot> slotHolder;
    Slot& slot = slotHolder.Get();
    return slot;
}

}  // namespace

IVibrationService& VibrationService::Current() {
    // Look it up for each use instead of keeping the reference, since the answer changes when a
    // service is installed or its scene goes. The on/off switch lives in the implementation, so a
    // value set on the dummy is not carried over.
    return State().Current();
}

void VibrationService::Initialize(IVibrationService* service) {
    State().Install(service);
}

void VibrationService::Initialize(std::shared_ptr<IVibrationService> service) {
    State().Install(std::move(service));
}

}  // namespace framework
