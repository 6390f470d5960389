#pragma once

#include <memory>

#include "framework/services/IVibrationService.h"

namespace framework {

// The haptics locator: a logging dummy until the real service is installed. Callers play a
// preset through Current().
class VibrationService {
public:
    static IVibrationService& Current();
    static bool IsEnabled() { return Current().IsEnabled(); }
    static void SetIsEnabled(bool enabled) { Current().SetIsEnabled(enabled); }
    // A scene component (held weakly: when it is gone the dummy answers again). Null is ignored.
    static void Initialize(IVibrationService* service);
    // A plain service, owned by the locator. Null is ignored.
    static void Initialize(std::shared_ptr<IVibrationService> service);
};

}  // namespace framework
