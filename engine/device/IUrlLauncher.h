#pragma once

#include <string>
#include <vector>

namespace engine::device {

// Starts the program that opens a URL. The URL opener has checked the URL; the launcher only
// starts `argv` (argv[0] is the program) and never goes through a shell.
class IUrlLauncher {
public:
    virtual ~IUrlLauncher() = default;
    // False when the program could not be started.
    virtual bool Launch(const std::vector<std::string>& argv) = 0;
    // Collects programs that ended; called once a frame, never blocks.
    virtual void Poll() {}
};

}  // namespace engine::device
