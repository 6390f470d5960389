#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineEntry;
}

// Names a started routine, for StopRoutine. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit operator bool() const { return _entry != nullptr; }
    // False once it finished or was stopped.
    bool IsRunning() const;

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineEntry> entry) : _entry(std::move(entry)) {}

    std::shared_ptr<detail::RoutineEntry> _entry;
};

}  // namespace engine
