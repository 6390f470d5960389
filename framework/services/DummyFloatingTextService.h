#pragma once

#include "framework/services/IFloatingTextService.h"

namespace framework {

// Stands in until a scene installs its manager: it only logs.
class DummyFloatingTextService final : public IFloatingTextService {
public:
    void Show(const std::string& message, const std::string& prefabName, engine::Vector3 position) override;
    void Show(const std::string& prefabName, engine::Vector3 position) override;
};

}  // namespace framework
