#pragma once

#include "framework/aggregator/EventAggregator.h"

namespace framework {

// Owner of the application-wide bus: player-value changes, level results, navigation.
class SubscriberService {
public:
    static EventAggregator& Messenger();

    template <typename T>
    static void Subscribe(T&& receiver) {
        Messenger().Subscribe(std::forward<T>(receiver));
    }
    template <typename T>
    static void Unsubscribe(T&& receiver) {
        Messenger().Unsubscribe(std::forward<T>(receiver));
    }
    template <typename M>
    static void Publish(const M& message) {
        Messenger().Publish(message);
    }
};

}  // namespace framework
