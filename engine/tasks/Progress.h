#pragma once

#include <functional>
#include <utility>

namespace engine {

// Receives progress reports from an awaitable (0..1 for loads). Reports arrive on the main loop,
// inside the frame that made them. A default Progress ignores them.
template <typename T>
class Progress {
public:
    Progress() = default;
    explicit Progress(std::function<void(const T&)> handler) : _handler(std::move(handler)) {}

    void Report(const T& value) const {
        if (_handler) _handler(value);
    }
    bool HasHandler() const { return static_cast<bool>(_handler); }

private:
    std::function<void(const T&)> _handler;
};

}  // namespace engine
