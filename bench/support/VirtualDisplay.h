#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace bench {

// An Xvfb server of our own on a free display number, stopped by its process id when this goes.
class VirtualDisplay {
public:
    // None when Xvfb cannot be started or never named its display.
    static std::optional<VirtualDisplay> Start(int width, int height);
    VirtualDisplay(VirtualDisplay&& other) noexcept;
    VirtualDisplay& operator=(VirtualDisplay&&) = delete;
    ~VirtualDisplay();

    // ":N", for DISPLAY.
    const std::string& Name() const { return _name; }

private:
    VirtualDisplay(pid_t pid, std::string name) : _pid(pid), _name(std::move(name)) {}
    pid_t _pid = 0;
    std::string _name;
};

}  // namespace bench
