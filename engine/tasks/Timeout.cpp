/*
 * Formats the error text for a task that ran out of time and wraps a wait in a Task, so that
 * Timeout can race it through its core.
 */
#include "engine/tasks/Timeout.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {

std::string Describe(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "timed out after %g s", seconds);
    return text;
}

}  // namespace

TimeoutError::TimeoutError(double seconds) : std::runtime_error(Describe(seconds)), _seconds(seconds) {}

namespace detail {

Task<void> WaitFor(Wait wait) { co_await std::move(wait); }

}  // namespace detail
}  // namespace engine
