/*
 * Creates the application-wide bus on first request and hands out that same one until a static
 * reset empties the holder; the next call then builds a new bus.
 */
#include "framework/aggregator/SubscriberService.h"

#include <memory>

#include "framework/core/ResettableStatic.h"

namespace framework {
namespace {
std::unique_ptr<EventAggregator>& Bus() {
    static framework::ResettableStatic<std::unique_ptr<EventAggregator>> busHolder;
    std::unique_ptr<EventAggregator>& bus = busHolder.Get();
    return bus;
}
}  // namespace

EventAggregator& SubscriberService::Messenger() {
    auto& bus = Bus();
    if (!bus) bus = std::make_unique<EventAggregator>();
    return *bus;
}

}  // namespace framework
