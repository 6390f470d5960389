/*
 * Waits for void tasks through collectors that store each outcome in a slot; the slots are
 * declared first because the collectors hold references to them.
 */
#include "engine/tasks/WhenAll.h"

namespace engine {

Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token) {
    std::vector<detail::WhenAllSlot<void>> slots(tasks.size());
    {
        std::vector<Task<void>> collectors = detail::CollectAll(tasks, slots);
        for (auto& collector : collectors) co_await collector.WithCancellation(token);
    }
    detail::RethrowFirstFailure(slots);
}

}  // namespace engine
