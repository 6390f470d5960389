/*
 * Hands out shared wait objects, built on first request and kept in two maps keyed by the exact
 * float, one for scaled and one for real time. The end-of-frame and fixed-step waits are separate
 * statics that a reset leaves alone.
 */
#include "framework/core/Yielders.h"

#include <unordered_map>

#include "framework/core/StaticState.h"

namespace framework {
namespace {

struct YieldersState {
    std::unordered_map<float, engine::Wait> scaled;
    std::unordered_map<float, engine::Wait> realtime;
};

YieldersState& State() {
    static YieldersState state = [] {
        // Runs once, during the first State() call. The callback may call State() itself because
        // it runs later, when the static is complete; calling it during initialisation would
        // re-enter the initialiser.
        StaticState::Register([] { State() = YieldersState{}; });
        YieldersState fresh;
        fresh.scaled.reserve(100);
        fresh.realtime.reserve(100);
        return fresh;
    }();
    return state;
}

}  // namespace

const engine::Wait& Yielders::Get(float seconds) {
    auto& map = State().scaled;
    auto it = map.find(seconds);
    // The wait is built only on a miss. References to unordered_map elements survive rehashing, so
    // earlier results stay valid as entries are added, until a reset replaces the map.
    if (it == map.end()) it = map.emplace(seconds, engine::Delay(seconds)).first;
    return it->second;
}

const engine::Wait& Yielders::GetRealtime(float seconds) {
    auto& map = State().realtime;
    auto it = map.find(seconds);
    if (it == map.end()) it = map.emplace(seconds, engine::DelayRealtime(seconds)).first;
    return it->second;
}

const engine::Wait& Yielders::EndOfFrame() {
    static const engine::Wait endOfFrame = engine::EndOfFrame();
    return endOfFrame;
}

const engine::Wait& Yielders::FixedUpdate() {
    static const engine::Wait fixedUpdate = engine::FixedStep();
    return fixedUpdate;
}

}  // namespace framework
