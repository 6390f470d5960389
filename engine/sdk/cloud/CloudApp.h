#pragma once

#include <functional>
#include <string>

#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

struct DependencyStatus {
    bool available = false;
    std::string reason;  // why not, "" when available
};

// The cloud backend's start: the dependency check the game runs before anything else.
class CloudApp final : public EngineSystem {
public:
    explicit CloudApp(Engine& engine);

    // Settings "dependencies": "" passes, any other text is the reason the check fails.
    void Configure(const SdkSettings& settings) { _failure = settings.dependencies; }
    void CheckDependencies(std::function<void(const DependencyStatus&)> done);

    void OnPhase(FramePhase phase) override;

private:
    Engine& _engine;
    SdkScheduler _scheduler;
    std::string _failure;
};

}  // namespace engine::sdk
