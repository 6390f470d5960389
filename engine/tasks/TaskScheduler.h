#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/loop/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

namespace engine {

class Engine;
class Object;

// Resumes suspended tasks on the main loop. In the timed phase it first runs the wakeups queued
// since (completions, cancellations), then the waits that came due, then the wakeups those queued;
// end-of-frame waits resume in the last phase. It also owns forgotten tasks, owner bindings and
// destroy tokens. Destroying it (after every object) destroys the frames it still owns.
class TaskScheduler final : public EngineSystem {
public:
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;

    // The current engine's scheduler, created on first use; throws without an engine.
    static TaskScheduler& Get();
    // Null when there is no engine or its scheduler is gone (teardown paths use this).
    static TaskScheduler* Find();

    // Resumes the wakeup when the wait is due: no sooner than the next frame's timed phase, or this
    // frame's end for an end-of-frame wait.
    void Schedule(const Wait& wait, const std::shared_ptr<detail::Wakeup>& wake);
    // Resumes the wakeup in the next timed phase (or later in the current one, if it is running).
    void Queue(const std::shared_ptr<detail::Wakeup>& wake);
    // Holds a forgotten task until it ends.
    void Keep(Task<void> task);
    void Bind(const std::shared_ptr<detail::TaskCoreBase>& task, const Object& owner);
    CancellationToken DestroyToken(const Component& component);

    // Forgotten tasks still running; tests check nothing is held longer than needed.
    std::size_t KeptCount() const;

    void OnPhase(FramePhase phase) override;
    int Order() const override { return 10; }
    void OnComponentDestroyed(Component& component) override;

private:
    struct PendingWait {
        std::weak_ptr<detail::Wakeup> wake;
        Wait::Kind kind = Wait::Kind::Frames;
        TimeKind clock = TimeKind::Scaled;
        double due = 0.0;
        std::int64_t dueFrame = 0;
        std::int64_t registeredFrame = 0;
        std::function<bool()> predicate;
    };
    struct Binding {
        const Object* owner;
        std::weak_ptr<detail::TaskCoreBase> task;
    };

    void RunTimed();
    void RunEndOfFrame();
    void RunQueued();
    bool IsDue(PendingWait& wait, detail::Wakeup& wake) const;
    double Now(TimeKind clock) const;
    static void Fire(const std::shared_ptr<detail::Wakeup>& wake);

    Engine& _engine;
    std::vector<PendingWait> _waits;
    std::vector<std::weak_ptr<detail::Wakeup>> _endOfFrame;
    std::vector<std::weak_ptr<detail::Wakeup>> _queued;
    std::vector<Task<void>> _kept;
    std::vector<Binding> _bindings;
    std::unordered_map<const Component*, CancellationTokenSource> _destroyTokens;
};

}  // namespace engine
