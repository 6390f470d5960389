/*
 * Turns frame phases into resumptions. Wakeups arrive through Schedule, which separates
 * end-of-frame waits from the rest, or through Queue, and are held weakly so that one whose
 * awaiter is gone is skipped. OnPhase drains them, moving each list aside first because resumed
 * code can add to it. When a component is destroyed, its token is cancelled and the tasks bound to
 * it are stopped within the same call.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Frame times are sums of float steps; a wait due "now" must not slip a frame on rounding.
constexpr double TimeEpsilon = 1e-9;

}  // namespace

namespace detail {

// Without a scheduler the wakeup is dropped, so a task can still be killed during teardown.
void QueueWakeup(const std::shared_ptr<Wakeup>& wake) {
    if (TaskScheduler* scheduler = TaskScheduler::Find()) scheduler->Queue(wake);
}

// Get throws without an engine, so an await that nothing could resume fails before it suspends.
void EnsureScheduler() { TaskScheduler::Get(); }

void BindToOwner(const std::shared_ptr<TaskCoreBase>& task, const Object& owner) {
    if (task->IsDone()) return;
    if (!owner.IsAlive()) {
        task->Kill();
        return;
    }
    TaskScheduler::Get().Bind(task, owner);
}

}  // namespace detail

TaskScheduler::TaskScheduler(Engine& engine) : _engine(engine) {}

TaskScheduler::~TaskScheduler() {
    _queued.clear();
    _waits.clear();
    _endOfFrame.clear();
    _bindings.clear();
    // Frames still suspended are destroyed here; their guards may run, but nothing resumes.
    auto kept = std::move(_kept);
    kept.clear();
    _destroyTokens.clear();
}

TaskScheduler& TaskScheduler::Get() {
    if (!Engine::HasCurrent()) throw std::logic_error("tasks and routines need a running engine::Engine");
    return Engine::Current().GetSystem<TaskScheduler>();
}

TaskScheduler* TaskScheduler::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TaskScheduler>() : nullptr;
}

void TaskScheduler::Schedule(const Wait& wait, const std::shared_ptr<detail::Wakeup>& wake) {
    const FrameTime& time = _engine.GetFrameTime();
    if (wait.GetKind() == Wait::Kind::EndOfFrame) {
        _endOfFrame.push_back(wake);
        return;
    }
    PendingWait pending;
    pending.wake = wake;
    pending.kind = wait.GetKind();
    pending.registeredFrame = time.frameCount;
    switch (wait.GetKind()) {
        case Wait::Kind::Frames:
            // At frame 100 a wait of 3 frames gives 103, and IsDue accepts 103 or later.
            pending.dueFrame = time.frameCount + wait.Frames();
            break;
        case Wait::Kind::Seconds:
            pending.clock = wait.Clock();
            pending.due = Now(wait.Clock()) + wait.Seconds();
            break;
        case Wait::Kind::Until:
            pending.predicate = wait.Predicate();
            break;
        case Wait::Kind::EndOfFrame:
            break;
    }
    _waits.push_back(std::move(pending));
}

void TaskScheduler::Queue(const std::shared_ptr<detail::Wakeup>& wake) { _queued.push_back(wake); }

void TaskScheduler::Keep(Task<void> task) {
    if (task.IsValid() && !task.IsDone()) _kept.push_back(std::move(task));
}

void TaskScheduler::Bind(const std::shared_ptr<detail::TaskCoreBase>& task, const Object& owner) {
    // The owner is only an address to compare and the task is held weakly, so a binding keeps
    // neither alive.
    _bindings.push_back({&owner, task});
}

CancellationToken TaskScheduler::DestroyToken(const Component& component) {
    if (!component.IsAlive()) {
        // A separate source, cancelled with the destroy cause, keeps a dead component out of
        // _destroyTokens.
        CancellationTokenSource dead;
        dead.Cancel(true);
        return dead.Token();
    }
    // The first request creates the source; later ones for the same component share it.
    return _destroyTokens[&component].Token();
}

std::size_t TaskScheduler::KeptCount() const {
    // Finished tasks stay in _kept until RunTimed erases them, so they are filtered out here.
    return static_cast<std::size_t>(
        std::count_if(_kept.begin(), _kept.end(), [](const Task<void>& t) { return !t.IsDone(); }));
}

void TaskScheduler::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) {
        RunTimed();
    } else if (phase == FramePhase::EndOfFrame) {
        RunEndOfFrame();
    }
}

double TaskScheduler::Now(TimeKind clock) const {
    const FrameTime& time = _engine.GetFrameTime();
    switch (clock) {
        case TimeKind::Scaled: return time.scaledTime;
        case TimeKind::Unscaled: return time.unscaledTime;
        case TimeKind::Realtime: return time.realTime;
    }
    return time.scaledTime;
}

bool TaskScheduler::IsDue(PendingWait& wait, detail::Wakeup& wake) const {
    const FrameTime& time = _engine.GetFrameTime();
    switch (wait.kind) {
        case Wait::Kind::Frames:
            return time.frameCount >= wait.dueFrame;
        case Wait::Kind::Seconds:
            // The frame check stops even a zero-length wait from resuming in the frame that
            // scheduled it. The epsilon absorbs rounding: with a deadline of 12.5, a clock at
            // 12.4999999999 is due.
            return time.frameCount > wait.registeredFrame && Now(wait.clock) + TimeEpsilon >= wait.due;
        case Wait::Kind::Until:
            if (time.frameCount <= wait.registeredFrame) return false;
            try {
                return wait.predicate();
            } catch (...) {
                // Counts as due so that the task resumes, and AwaitContext::Resume rethrows the
                // error inside it.
                wake.error = std::current_exception();
                return true;
            }
        case Wait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

// Leaves the fired flag to its callers. A task's exceptions are stored in its core, so only plain
// callbacks need the catch blocks.
void TaskScheduler::Fire(const std::shared_ptr<detail::Wakeup>& wake) {
    if (wake->handle) {
        wake->handle.resume();
        return;
    }
    if (!wake->callback) return;
    try {
        wake->callback();
    } catch (const std::exception& e) {
        Log::Exception(e, "scheduled callback");
    } catch (...) {
        Log::Error("a scheduled callback threw a non-standard exception");
    }
}

void TaskScheduler::RunQueued() {
    // Wakeups queued while these run (a task completing a source) run in this same pass.
    while (!_queued.empty()) {
        auto batch = std::move(_queued);
        _queued.clear();
        for (auto& weak : batch) {
            // Tasks and tokens set fired before they queue a wakeup, so the flag is no reason to
            // skip one here.
            if (auto wake = weak.lock()) Fire(wake);
        }
    }
}

void TaskScheduler::RunTimed() {
    RunQueued();
    auto waits = std::move(_waits);
    _waits.clear();
    std::vector<PendingWait> waiting;
    waiting.reserve(waits.size());
    for (auto& pending : waits) {
        auto wake = pending.wake.lock();
        // Code resumed earlier in this pass may have destroyed or cancelled this waiter, so it is
        // checked just before use.
        if (!wake || wake->fired) continue;
        if (!IsDue(pending, *wake)) {
            waiting.push_back(std::move(pending));
            continue;
        }
        // Set before resuming, so a token cancelled by the resumed code does not queue the same
        // wakeup again.
        wake->fired = true;
        Fire(wake);
    }
    // Waits registered while those ran go after the older ones.
    for (auto& added : _waits) waiting.push_back(std::move(added));
    _waits = std::move(waiting);
    RunQueued();

    // Runs after the last wakeups, so tasks that ended in this pass are released now, not a frame
    // later.
    std::erase_if(_kept, [](const Task<void>& t) { return t.IsDone(); });
    std::erase_if(_bindings, [](const Binding& b) {
        auto task = b.task.lock();
        return !task || task->IsDone();
    });
}

void TaskScheduler::RunEndOfFrame() {
    // A wait added by code resumed below lands in the emptied list and runs in the next
    // end-of-frame phase.
    auto due = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& weak : due) {
        auto wake = weak.lock();
        if (!wake || wake->fired) continue;
        wake->fired = true;
        Fire(wake);
    }
}

void TaskScheduler::OnComponentDestroyed(Component& component) {
    if (auto it = _destroyTokens.find(&component); it != _destroyTokens.end()) {
        // The source leaves the map before Cancel, so callbacks that request other tokens can
        // change the map freely.
        CancellationTokenSource source = std::move(it->second);
        _destroyTokens.erase(it);
        source.Cancel(true);
    }
    // An object dies with its transform, the first component it loses.
    const Object* object = nullptr;
    // For any other component object stays null, and only tasks bound to that component are
    // stopped.
    if (&component == static_cast<Component*>(&component.GetGameObject().Transform())) {
        object = &component.GetGameObject();
    }
    std::vector<std::shared_ptr<detail::TaskCoreBase>> doomed;
    std::erase_if(_bindings, [&](const Binding& b) {
        if (b.owner != &component && (object == nullptr || b.owner != object)) return false;
        if (auto task = b.task.lock()) doomed.push_back(std::move(task));
        return true;
    });
    // Kill runs destructors that may reach _bindings, so it waits until the erase is over; doomed
    // keeps the tasks alive meanwhile.
    for (auto& task : doomed) task->Kill();
}

}  // namespace engine
