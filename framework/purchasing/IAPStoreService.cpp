/*
 * Hands out the installed purchase service through a weak handle, with a dummy built on first need
 * as the fallback, both held in one resettable static.
 */
#include "framework/purchasing/IAPStoreService.h"

#include <memory>

#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/purchasing/DummyIAPStoreService.h"
#include "framework/purchasing/InterfaceRef.h"

namespace framework {
namespace {

struct ServiceState {
    std::unique_ptr<DummyIAPStoreService> dummy;
    InterfaceRef<IIAPStoreService> installed;
};

ServiceState& State() {
    static framework::ResettableStatic<ServiceState> stateHolder;
    ServiceState& state = stateHolder.Get();
    return state;
}

}  // namespace

IIAPStoreService& IAPStoreService::Current() {
    ServiceState& state = State();
    // The handle reads empty before installation and once the service's object is destroyed, so
    // the check is repeated on each call.
    if (IIAPStoreService* service = state.installed.Get()) return *service;
    if (!state.dummy) state.dummy = std::make_unique<DummyIAPStoreService>();
    return *state.dummy;
}

void IAPStoreService::Initialize(IIAPStoreService* service, std::vector<IAPProduct> products) {
    if (!service) return;
    InterfaceRef<IIAPStoreService> installed(service);
    if (!installed) {
        Debugger::LogWarning(
            "IAPStoreService: the purchase service must be an engine object; keeping the current one");
        return;
    }
    // Stored before initialising, so code that calls Current during Initialize already gets the
    // new service.
    State().installed = installed;
    service->Initialize(std::move(products));
}

}  // namespace framework
