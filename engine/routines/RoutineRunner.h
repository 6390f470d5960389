#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/loop/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Engine;

// Steps routines: due ones in the timed phase, end-of-frame ones in the last phase. A routine with
// an owner ends for good when the owner is destroyed or its object leaves the active hierarchy
// (disabling the component alone does not stop it).
class RoutineRunner final : public EngineSystem {
public:
    using EndHandler = std::function<void(std::exception_ptr escaped)>;

    explicit RoutineRunner(Engine& engine);
    ~RoutineRunner() override;

    static RoutineRunner& Get();
    static RoutineRunner* Find();

    // Runs the first step now. Starting on an inactive or destroyed owner logs an error and returns
    // an empty handle. When the routine finishes, onEnd gets the exception that escaped it (or null);
    // without onEnd such an exception is logged. A stopped routine never calls onEnd.
    RoutineHandle Start(Component* owner, Routine routine, EndHandler onEnd = {});
    // Ends it now, innermost frame first; from inside the routine, as soon as its step returns.
    void Stop(const RoutineHandle& routine);
    void StopAll(const Component& owner);
    std::size_t RunningCount() const;

    void OnPhase(FramePhase phase) override;
    int Order() const override { return 0; }
    void OnComponentDestroyed(Component& component) override { StopAll(component); }
    void OnComponentDeactivated(Component& component) override { StopAll(component); }

private:
    void Advance(const std::shared_ptr<detail::RoutineEntry>& entry, std::exception_ptr resumeError);
    bool IsDue(detail::RoutineEntry& entry, std::exception_ptr& resumeError) const;
    void Park(detail::RoutineEntry& entry, Wait wait) const;
    void End(const std::shared_ptr<detail::RoutineEntry>& entry, std::exception_ptr escaped, bool stopped);
    void StepDue(bool endOfFrame);
    double Now(TimeKind clock) const;

    Engine& _engine;
    std::vector<std::shared_ptr<detail::RoutineEntry>> _entries;
    std::vector<std::shared_ptr<detail::RoutineEntry>> _snapshot;  // the walk of StepDue
};

}  // namespace engine
