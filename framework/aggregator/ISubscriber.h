#pragma once

#include <tuple>

namespace framework {

// Receives messages of one type, always later on the main loop, never inside Publish.
template <typename TMessage>
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    virtual void OnReceiveMessage(const TMessage& message) = 0;
};

template <typename... Ms>
struct MessageTypes {};

// Base of a receiver: names the message types it takes, which the bus reads at compile time.
//   class Hud : public engine::Component, public framework::Receives<CoinMessage, LifeMessage> { ... };
template <typename... Ms>
class Receives : public ISubscriber<Ms>... {
public:
    using ReceivedMessages = MessageTypes<Ms...>;
};

}  // namespace framework
