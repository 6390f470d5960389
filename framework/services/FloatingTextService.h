#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "framework/services/IFloatingTextService.h"

namespace framework {

// The floating-text locator: a logging dummy until a scene installs its manager.
class FloatingTextService {
public:
    static IFloatingTextService& Current();
    // A scene component (held weakly: when it is gone the dummy answers again). Null is ignored.
    static void Initialize(IFloatingTextService* service);
    // A plain service, owned by the locator. Null is ignored.
    static void Initialize(std::shared_ptr<IFloatingTextService> service);

    static void Show(const std::string& message, const std::string& prefabName, engine::Vector3 position) {
        Current().Show(message, prefabName, position);
    }
    static void Show(const std::string& prefabName, engine::Vector3 position) {
        Current().Show(prefabName, position);
    }
};

}  // namespace framework
