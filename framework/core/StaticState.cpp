/*
 * Keeps one process-wide list of reset callbacks and runs them in the order they were registered;
 * running them does not unregister them.
 */
#include "framework/core/StaticState.h"

#include <vector>

namespace framework {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace framework
