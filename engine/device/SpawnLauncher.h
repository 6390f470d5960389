#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/device/IUrlLauncher.h"

namespace engine::device {

// Starts programs with posix_spawnp (looked up in PATH, argv passed as given, no shell) and
// reaps them without waiting once they end.
class SpawnLauncher final : public IUrlLauncher {
public:
    bool Launch(const std::vector<std::string>& argv) override;
    void Poll() override;
    // Programs started and not yet reaped.
    std::size_t RunningCount() const { return _children.size(); }

private:
    std::vector<pid_t> _children;
};

}  // namespace engine::device
