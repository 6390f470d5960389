#pragma once

#include "engine/core/Event.h"
#include "framework/aggregator/EventAggregator.h"

namespace framework {

// An object with a bus of its own.
class Subscriber {
public:
    virtual ~Subscriber() = default;

    template <typename T>
    void Subscribe(T&& receiver) {
        _messenger.Subscribe(std::forward<T>(receiver));
    }
    template <typename T>
    void Unsubscribe(T&& receiver) {
        _messenger.Unsubscribe(std::forward<T>(receiver));
    }

protected:
    EventAggregator _messenger;
};

// Publishes values of one type on its own bus.
template <typename T>
class SubscriberGeneric : public Subscriber {
public:
    void Publish(const T& value) { _messenger.Publish(value); }
};

template <typename T>
class CommonSubscriber : public SubscriberGeneric<T> {};

template <typename T>
class IInventory {
public:
    virtual ~IInventory() = default;
    virtual void Add(T data) = 0;
    virtual void Subtract(T data) = 0;
};

template <typename T>
class ValueSubscriberGeneric : public Subscriber, public IInventory<T> {
public:
    virtual void Clear() = 0;
};

// An integer counter that reports every change (the change, not the new value).
class IntValueSubscriber : public ValueSubscriberGeneric<int> {
public:
    // Only positive amounts count.
    void Add(int value) override;
    void Subtract(int value) override;
    // Only when not already 0; reports minus the old value.
    void Clear() override;
    // Reports without touching Value.
    void Publish(int value);

    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;

    engine::Event<int> ValueChanged;

protected:
    virtual void OnValueChanged(int value) { ValueChanged.Raise(value); }
    virtual void OnPublished(int value) = 0;
};

}  // namespace framework
