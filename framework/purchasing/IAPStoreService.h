#pragma once

#include <vector>

#include "framework/purchasing/IIAPStoreService.h"

namespace framework {

// Where the game finds the purchase service: a do-nothing DummyIAPStoreService until start-up
// installs the store's listener, and again if the installed service's object is destroyed.
// StaticState::ResetAll returns it to the dummy.
class IAPStoreService {
public:
    static IIAPStoreService& Current();
    // True whenever a service is installed, which is always (the dummy counts).
    static bool IsInitialized() { return true; }
    // Installs the service and initialises it with the catalogue. nullptr changes nothing; a
    // service that is no engine object is refused with an error, since its end could not be seen.
    static void Initialize(IIAPStoreService* service, std::vector<IAPProduct> products);
};

}  // namespace framework
