#pragma once

#include <string>

#include "engine/core/Math.h"

namespace framework {

// Short messages that rise from a world position and vanish.
class IFloatingTextService {
public:
    virtual ~IFloatingTextService() = default;
    virtual void Show(const std::string& message, const std::string& prefabName,
                      engine::Vector3 position) = 0;
    // Shows the template's own text.
    virtual void Show(const std::string& prefabName, engine::Vector3 position) = 0;
};

}  // namespace framework
