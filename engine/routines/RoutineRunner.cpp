/*
 * Runs coroutines step by step, each kept as an entry whose stack holds a routine and the nested
 * ones it yielded. Start makes the entry and calls Advance, which resumes the top frame until the
 * routine parks on a wait or task, finishes or is stopped. In later phases StepDue asks IsDue
 * about parked entries and hands the due ones back to Advance. End clears the running flag and
 * destroys the frames, but the entry stays listed until StepDue sweeps it. Handles share the
 * entry, so they can still read that flag afterwards. ToTask wraps a routine as an awaitable task.
 */
#include "engine/routines/RoutineRunner.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tasks/CompletionSource.h"

namespace engine {
namespace detail {

struct RoutineEntry {
    const Component* owner = nullptr;  // identity, matched against destroy and deactivate notices
    // End reads the name for its log through this, since the owner may be gone by then.
    Ref<Component> ownerRef;
    std::vector<Routine> stack;  // outermost first; the last one runs
    // Set while parked on a wait; empty during a step and while `task` is what the routine waits
    // for.
    std::optional<Wait> wait;
    Task<void> task;
    std::int64_t registeredFrame = 0;
    std::int64_t dueFrame = 0;
    double due = 0.0;
    RoutineRunner::EndHandler onEnd;
    bool running = true;
    bool executing = false;  // a step is on the stack: stopping waits for it to return
    bool stopRequested = false;
};

}  // namespace detail

namespace {

// Slack for rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, and
// without it a one-second wait would resume a frame late.
constexpr double TimeEpsilon = 1e-9;

std::exception_ptr Canceled() { return std::make_exception_ptr(OperationCanceled()); }

// Stops the routine if the task awaiting it is stopped first.
class StopOnExit {
public:
    explicit StopOnExit(RoutineHandle routine) : _routine(std::move(routine)) {}
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;
    ~StopOnExit() {
        // Uses Find because Get can throw, which a destructor must not. If the routine has already
        // ended, Stop returns at once.
        if (RoutineRunner* runner = RoutineRunner::Find()) runner->Stop(_routine);
    }

private:
    RoutineHandle _routine;
};

}  // namespace

bool RoutineHandle::IsRunning() const { return _entry && _entry->running; }

RoutineRunner::RoutineRunner(Engine& engine) : _engine(engine) {}

RoutineRunner::~RoutineRunner() {
    // The list is moved out first: destroying frames runs the destructors of their locals, which
    // may reach back into _entries during this loop.
    auto entries = std::move(_entries);
    _entries.clear();
    for (auto& entry : entries) End(entry, nullptr, true);
}

RoutineRunner& RoutineRunner::Get() {
    if (!Engine::HasCurrent()) throw std::logic_error("tasks and routines need a running engine::Engine");
    return Engine::Current().GetSystem<RoutineRunner>();
}

RoutineRunner* RoutineRunner::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<RoutineRunner>() : nullptr;
}

// owner may be null; then no destroy or deactivate notice matches the entry. A routine that
// finishes in its first step has called onEnd before this returns, and its handle is non-empty but
// no longer running.
RoutineHandle RoutineRunner::Start(Component* owner, Routine routine, EndHandler onEnd) {
    if (!routine.IsValid()) {
        Log::Error("StartRoutine was given an empty routine");
        return {};
    }
    if (owner) {
        if (!owner->IsAlive()) {
            Log::Error("a routine cannot start on a destroyed component");
            return {};
        }
        if (!owner->GetGameObject().ActiveInHierarchy()) {
            Log::Error("routine not started: " + owner->DebugName() + " is inactive");
            return {};
        }
    }
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->owner = owner;
    entry->ownerRef = Ref<Component>(owner);
    entry->stack.push_back(std::move(routine));
    entry->onEnd = std::move(onEnd);
    // Listed before the first step, so a StopAll made from inside that step finds it.
    _entries.push_back(entry);
    Advance(entry, nullptr);
    return RoutineHandle(entry);
}

void RoutineRunner::Stop(const RoutineHandle& routine) {
    const auto& entry = routine._entry;
    if (!entry || !entry->running) return;
    // A coroutine must not be destroyed while it runs, so this leaves a request that Advance
    // honours once the step returns.
    if (entry->executing) {
        entry->stopRequested = true;
        return;
    }
    End(entry, nullptr, true);
}

void RoutineRunner::StopAll(const Component& owner) {
    // Collected first because ending a routine runs destructors of its locals, which may start
    // another routine and grow _entries under the loop.
    std::vector<std::shared_ptr<detail::RoutineEntry>> owned;
    for (const auto& entry : _entries) {
        if (entry->owner == &owner && entry->running) owned.push_back(entry);
    }
    for (auto& entry : owned) Stop(RoutineHandle(entry));
}

std::size_t RoutineRunner::RunningCount() const {
    // Ended entries stay in the list until the next sweep, so its size could count too many.
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->running; }));
}

void RoutineRunner::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) {
        StepDue(false);
    } else if (phase == FramePhase::EndOfFrame) {
        StepDue(true);
    }
}

void RoutineRunner::StepDue(bool endOfFrame) {
    // Routines started during this walk wait for the next one. The snapshot keeps its capacity, so
    // a frame allocates nothing here.
    _snapshot.assign(_entries.begin(), _entries.end());
    for (auto& entry : _snapshot) {
        // Skips entries that an earlier one in this walk stopped, and any whose step is still on
        // the stack.
        if (!entry->running || entry->executing) continue;
        std::exception_ptr resumeError;
        if (endOfFrame) {
            // Entries waiting on a task have no wait and are left to the timed walk.
            if (!entry->wait || entry->wait->GetKind() != Wait::Kind::EndOfFrame) continue;
        } else if (!IsDue(*entry, resumeError)) {
            continue;
        }
        Advance(entry, resumeError);
    }
    _snapshot.clear();
    // End leaves the erasing to this sweep, so stopping a routine does not shift the list under a
    // loop over it.
    std::erase_if(_entries, [](const auto& e) { return !e->running; });
}

double RoutineRunner::Now(TimeKind clock) const {
    const FrameTime& time = _engine.GetFrameTime();
    switch (clock) {
        case TimeKind::Scaled: return time.scaledTime;
        case TimeKind::Unscaled: return time.unscaledTime;
        case TimeKind::Realtime: return time.realTime;
    }
    return time.scaledTime;
}

// Says whether a parked entry may go on, and fills resumeError when it has to go on with a
// failure. A task is looked at before any wait, and is cleared here once done.
bool RoutineRunner::IsDue(detail::RoutineEntry& entry, std::exception_ptr& resumeError) const {
    if (entry.task.IsValid()) {
        if (!entry.task.IsDone()) return false;
        resumeError = entry.task.Exception();
        entry.task = {};
        return true;
    }
    if (!entry.wait) return false;
    const Wait& wait = *entry.wait;
    // Checked before the kind, so cancelling cuts a long wait short at the next timed walk. This
    // covers end-of-frame waits too, which otherwise come back false below.
    if (wait.Token().IsCancellationRequested()) {
        resumeError = Canceled();
        return true;
    }
    const FrameTime& time = _engine.GetFrameTime();
    switch (wait.GetKind()) {
        case Wait::Kind::Frames:
            // A wait of 3 frames parked in frame 100 has dueFrame 103: false in 102, true in 103.
            return time.frameCount >= entry.dueFrame;
        case Wait::Kind::Seconds:
            // The frame test makes a wait of 0 seconds last until the next frame. Parked at 5.0
            // for 0.5 seconds, it is due once the same clock reads 5.5.
            return time.frameCount > entry.registeredFrame && Now(wait.Clock()) + TimeEpsilon >= entry.due;
        case Wait::Kind::Until:
            if (time.frameCount <= entry.registeredFrame) return false;
            try {
                return wait.Predicate()();
            } catch (...) {
                // A throwing predicate counts as due, so the exception goes to the routine that
                // yielded it instead of breaking off the walk.
                resumeError = std::current_exception();
                return true;
            }
        case Wait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

// Both limits are worked out whatever the kind; IsDue reads the one that fits. The move comes last
// because the lines before it still read the wait.
void RoutineRunner::Park(detail::RoutineEntry& entry, Wait wait) const {
    const FrameTime& time = _engine.GetFrameTime();
    entry.registeredFrame = time.frameCount;
    entry.dueFrame = time.frameCount + wait.Frames();
    entry.due = Now(wait.Clock()) + wait.Seconds();
    entry.wait = std::move(wait);
}

// One call can make many resumes: finished children, done tasks and conditions that already hold
// carry on in the same step. The caller's shared_ptr must keep the entry alive throughout.
void RoutineRunner::Advance(const std::shared_ptr<detail::RoutineEntry>& entry,
                            std::exception_ptr resumeError) {
    detail::RoutineEntry& e = *entry;
    e.executing = true;
    e.wait.reset();
    while (!e.stopRequested) {
        Routine::Handle top = e.stack.back().GetHandle();
        // The exchange hands the error to a single resume; left in place, it would be delivered
        // again on the next turn.
        top.promise().resumeError = std::exchange(resumeError, nullptr);
        top.resume();
        // A routine that stopped itself is not examined further, even if it just finished: End
        // destroys the whole stack and onEnd stays uncalled.
        if (e.stopRequested) break;

        if (top.done()) {
            // Copied before pop_back, which destroys the frame and the promise holding it.
            std::exception_ptr escaped = top.promise().error;
            e.stack.pop_back();
            if (e.stack.empty()) {
                e.executing = false;
                // pop_back ran the destructors of the last frame, and one of them may have asked
                // for a stop.
                if (e.stopRequested) break;
                End(entry, escaped, false);
                return;
            }
            resumeError = escaped;  // the parent goes on now, with the child's failure
            continue;
        }

        Routine::promise_type::Yielded yielded = std::move(top.promise().yielded);
        top.promise().yielded.emplace<std::monostate>();
        if (auto* nested = std::get_if<Routine>(&yielded)) {
            if (!nested->IsValid()) {
                resumeError =
                    std::make_exception_ptr(std::invalid_argument("a routine yielded an empty Routine"));
                continue;
            }
            e.stack.push_back(std::move(*nested));
            continue;
        }
        if (auto* task = std::get_if<Task<void>>(&yielded)) {
            if (task->IsDone()) {
                resumeError = task->Exception();
                continue;
            }
            // From here IsDue polls it on each timed walk.
            e.task = std::move(*task);
            break;
        }
        if (auto* wait = std::get_if<Wait>(&yielded)) {
            if (wait->Token().IsCancellationRequested()) {
                resumeError = Canceled();
                continue;
            }
            // Tested at once, so a condition that already holds costs no frame.
            if (wait->GetKind() == Wait::Kind::Until) {
                bool ready = false;
                try {
                    ready = wait->Predicate()();
                } catch (...) {
                    resumeError = std::current_exception();
                    continue;
                }
                if (ready) continue;
            }
            Park(e, std::move(*wait));
            break;
        }
        // Reached when the yield carried no routine, task or wait.
        Park(e, NextFrame());
        break;
    }
    e.executing = false;
    // Covers a stop asked for by the step or by an Until predicate; a wait parked meanwhile is
    // dropped by End.
    if (e.stopRequested) End(entry, nullptr, true);
}

void RoutineRunner::End(const std::shared_ptr<detail::RoutineEntry>& entry, std::exception_ptr escaped,
                        bool stopped) {
    detail::RoutineEntry& e = *entry;
    if (!e.running) return;
    // Cleared before anything is destroyed, so a Stop made by a destructor below returns at once.
    e.running = false;
    auto stack = std::move(e.stack);
    e.stack.clear();
    Task<void> task = std::move(e.task);
    EndHandler onEnd = std::move(e.onEnd);
    // A moved-from std::function has an unspecified state; this makes sure the entry no longer
    // holds the handler's captures.
    e.onEnd = nullptr;
    e.wait.reset();
    while (!stack.empty()) stack.pop_back();  // innermost first
    task = {};
    if (stopped) return;
    // With a handler nothing is logged, and a cancellation is passed on like other exceptions.
    if (onEnd) {
        onEnd(escaped);
        return;
    }
    if (!escaped) return;
    const std::string where = e.ownerRef ? "routine of " + e.ownerRef->DebugName() : std::string("routine");
    try {
        // Rethrown to sort it by type; an OperationCanceled ends here without a log.
        std::rethrow_exception(escaped);
    } catch (const OperationCanceled&) {
    } catch (const std::exception& error) {
        Log::Exception(error, where);
    } catch (...) {
        Log::Error(where + " threw a non-standard exception");
    }
}

// The routine starts without an owner, so no component's end stops it. A refused start drops the
// handler unused, which leaves the source unset just as a stop does.
Task<void> ToTask(Routine routine, CancellationToken token) {
    Task<void> ended;
    RoutineHandle handle;
    {
        // Only the end handler keeps the source: if the routine is stopped, the source dies unset
        // and this task sees OperationCanceled.
        auto source = std::make_shared<CompletionSource<void>>();
        ended = source->GetTask();
        handle =
            RoutineRunner::Get().Start(nullptr, std::move(routine), [source](std::exception_ptr escaped) {
                if (escaped) {
                    source->TrySetException(escaped);
                } else {
                    source->TrySetResult();
                }
            });
    }
    // Lives in this coroutine's frame, so if the await below ends early or the suspended task is
    // destroyed, its destructor stops the routine.
    StopOnExit guard(handle);
    co_await std::move(ended).WithCancellation(std::move(token));
}

}  // namespace engine
