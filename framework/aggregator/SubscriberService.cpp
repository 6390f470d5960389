#include "framework/aggregator/SubscriberService.h"

#include <memory>

#include "framework/core/StaticState.h"

namespace framework {
namespace {
std::unique_ptr<EventAggregator>& Bus() {
    static std::unique_ptr<EventAggregator> bus = [] {
        StaticState::Register([] { Bus().reset(); });
        return std::unique_ptr<EventAggregator>();
    }();
    return bus;
}
}  // namespace

EventAggregator& SubscriberService::Messenger() {
    auto& bus = Bus();
    if (!bus) bus = std::make_unique<EventAggregator>();
    return *bus;
}

}  // namespace framework
