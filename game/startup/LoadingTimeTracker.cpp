/*
 * Measures named intervals and remembers the last whole-second result of each. StartTimer stores a
 * start time, and EndTimer turns it into a result and removes it, so the two calls come in pairs
 * per key. All state sits in one lazily created holder behind a single mutex, including the
 * replaceable clock.
 */
#include "game/startup/LoadingTimeTracker.h"

#include <chrono>
#include <mutex>

#include "engine/util/Rounding.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"

namespace game {
namespace {

double SteadySeconds() {
    // A steady clock does not jump when the device's time is changed, so an interval cannot come
    // out negative.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TrackerState {
    std::mutex lock;
    // The transparent comparator lets EndTimer look up a string_view without building a string;
    // `results` has none, so GetLastResult converts its key first.
    std::map<std::string, double, std::less<>> started;  // key -> start time
    std::map<std::string, int> results;
    LoadingTimeTracker::TimeSource now = SteadySeconds;
};

TrackerState& State() {
    // The reset function clears the contents under the lock and leaves the mutex itself in place.
    static framework::ResettableStatic<TrackerState> stateHolder([](TrackerState& state) {
        std::lock_guard guard(state.lock);
        state.started.clear();
        state.results.clear();
        state.now = SteadySeconds;
    });
    TrackerState& state = stateHolder.Get();
    return state;
}

}  // namespace

void LoadingTimeTracker::StartTimer(std::string_view key) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    // The clock is called with the lock held, so a custom source must not call back into the
    // tracker: the mutex is not recursive.
    state.started.insert_or_assign(std::string(key), state.now());
}

int LoadingTimeTracker::EndTimer(std::string_view key) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    const auto found = state.started.find(key);
    // An unmatched end leaves an earlier result for the key untouched.
    if (found == state.started.end()) {
        framework::Debugger::LogWarning("LoadingTimeTracker: No timer for '" + std::string(key) +
                                        "'. Did you call StartTimer?");
        return 0;
    }
    const int seconds = engine::Rounding::HalfEvenToInt(state.now() - found->second);
    state.started.erase(found);
    state.results.insert_or_assign(std::string(key), seconds);
    framework::Debugger::Log("[LoadingTime] '" + std::string(key) + "' took " + std::to_string(seconds) +
                             " s");
    return seconds;
}

std::optional<int> LoadingTimeTracker::GetLastResult(std::string_view key) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    const auto found = state.results.find(std::string(key));
    if (found == state.results.end()) return std::nullopt;
    return found->second;
}

std::map<std::string, int> LoadingTimeTracker::GetAllResults() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.results;
}

void LoadingTimeTracker::ResetAll() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    // Keeps the current time source, unlike the static reset in State.
    state.started.clear();
    state.results.clear();
}

void LoadingTimeTracker::SetTimeSource(TimeSource source) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    // An empty source restores the steady clock, so `now` can always be called.
    state.now = source ? std::move(source) : TimeSource(SteadySeconds);
}

}  // namespace game
