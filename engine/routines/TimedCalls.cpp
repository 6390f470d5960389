/*
 * Holds named callbacks and runs them in the timed phase once scaled time reaches their due time.
 * Invoke and InvokeRepeating both store a call through Add; RunDue picks the due ones, sorts them
 * and calls them one by one. Callbacks may add or cancel calls meanwhile, so RunDue works on its
 * own list of shared pointers, and Cancel both erases a call and flags it for that list. Owners
 * are matched by address.
 */
#include "engine/routines/TimedCalls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

// Eight frames of 0.1 sum to 0.7999999999999999; the slack keeps a call due at 0.8 from slipping a
// frame.
constexpr double TimeEpsilon = 1e-9;

}  // namespace

// Used after a callback has thrown, when the owner may already be gone.
std::string TimedCalls::Describe(const Call& call) {
    return "timed call \"" + call.name + "\" of " +
           (call.ownerRef ? call.ownerRef->DebugName() : std::string("a destroyed component"));
}

TimedCalls::TimedCalls(Engine& engine) : _engine(engine) {}

TimedCalls& TimedCalls::Get() {
    if (!Engine::HasCurrent()) throw std::logic_error("timed calls need a running engine::Engine");
    return Engine::Current().GetSystem<TimedCalls>();
}

TimedCalls* TimedCalls::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TimedCalls>() : nullptr;
}

void TimedCalls::Invoke(const Component& owner, std::string name, double seconds,
                        std::function<void()> call) {
    Add(owner, std::move(name), seconds, 0.0, std::move(call));
}

void TimedCalls::InvokeRepeating(const Component& owner, std::string name, double first, double interval,
                                 std::function<void()> call) {
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0.0)) {
        Log::Error("InvokeRepeating \"" + name + "\" on " + owner.DebugName() + " needs an interval above 0");
        return;
    }
    Add(owner, std::move(name), first, interval, std::move(call));
}

void TimedCalls::Add(const Component& owner, std::string name, double first, double interval,
                     std::function<void()> call) {
    if (!owner.IsAlive()) {
        Log::Error("timed call \"" + name + "\" ignored: its component is destroyed");
        return;
    }
    // An empty std::function would throw once RunDue called it.
    if (!call) {
        Log::Error("timed call \"" + name + "\" on " + owner.DebugName() + " has nothing to call");
        return;
    }
    const FrameTime& time = _engine.GetFrameTime();
    auto entry = std::make_shared<Call>();
    entry->owner = &owner;
    entry->ownerRef = Ref<Component>(&owner);
    entry->name = std::move(name);
    entry->call = std::move(call);
    // A negative delay counts as 0; the frame test in RunDue then holds the call until the next
    // frame.
    entry->due = time.scaledTime + std::max(first, 0.0);
    entry->interval = interval;
    entry->registeredFrame = time.frameCount;
    entry->order = ++_nextOrder;
    // A name already in use is not replaced: both calls stay, and Cancel by name removes both.
    _calls.push_back(std::move(entry));
}

void TimedCalls::Cancel(const Component& owner) {
    std::erase_if(_calls, [&](const auto& c) {
        if (c->owner != &owner) return false;
        c->canceled = true;
        return true;
    });
}

void TimedCalls::Cancel(const Component& owner, const std::string& name) {
    std::erase_if(_calls, [&](const auto& c) {
        if (c->owner != &owner || c->name != name) return false;
        c->canceled = true;
        return true;
    });
}

// A one-time call leaves the list before it runs, so its own callback no longer finds it here; a
// repeating call still counts.
bool TimedCalls::IsInvoking(const Component& owner) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const auto& c) { return c->owner == &owner; });
}

bool TimedCalls::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const auto& c) { return c->owner == &owner && c->name == name; });
}

void TimedCalls::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) RunDue();
}

void TimedCalls::RunDue() {
    const FrameTime& time = _engine.GetFrameTime();
    std::vector<std::shared_ptr<Call>> due;
    for (const auto& c : _calls) {
        if (time.frameCount > c->registeredFrame && time.scaledTime + TimeEpsilon >= c->due) due.push_back(c);
    }
    // Calls due at the same time run in the order they were set.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (auto& c : due) {
        if (c->canceled) continue;  // an earlier call cancelled it, or its owner died
        if (c->interval > 0.0) {
            // The next beat on the grid after now, decided before the call so it can cancel itself.
            const double beats = std::floor((time.scaledTime + TimeEpsilon - c->due) / c->interval) + 1.0;
            c->due += beats * c->interval;
        } else {
            // Removed before the call, so the callback can set the same name again and keep it.
            c->canceled = true;
            std::erase(_calls, c);
        }
        // A throwing callback is logged and the rest still run; a repeating one keeps its next
        // beat.
        try {
            c->call();
        } catch (const std::exception& e) {
            Log::Exception(e, Describe(*c));
        } catch (...) {
            Log::Error(Describe(*c) + " threw a non-standard exception");
        }
    }
}

}  // namespace engine
