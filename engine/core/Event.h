#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Identifies one subscription; 0 is "none".
using EventToken = std::uint64_t;

// A multicast event. Raising walks a snapshot, so handlers may subscribe or unsubscribe
// (themselves included) while it runs; a handler removed during a raise is not called after.
// A handler subscribed with an owner is dropped once the owner is destroyed.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), {}); }
    EventToken Subscribe(Handler handler, const Object& owner) { return Add(std::move(handler), Ref<Object>(&owner)); }

    void Unsubscribe(EventToken token) {
        for (auto& entry : _entries) {
            if (entry->token == token) entry->removed = true;
        }
        std::erase_if(_entries, [token](const auto& e) { return e->token == token; });
    }

    void Clear() {
        for (auto& entry : _entries) entry->removed = true;
        _entries.clear();
    }

    bool HasListeners() const {
        return std::any_of(_entries.begin(), _entries.end(), [](const auto& e) { return e->Live(); });
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->Live(); }));
    }

    void Raise(Args... args) const {
        auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (entry->Live()) entry->handler(args...);
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
        bool Live() const { return !removed && (!owned || owner); }
    };

    EventToken Add(Handler handler, Ref<Object> owner) {
        std::erase_if(_entries, [](const auto& e) { return !e->Live(); });
        const bool owned = static_cast<bool>(owner);
        _entries.push_back(std::make_shared<Entry>(Entry{++_nextToken, std::move(handler), owner, owned}));
        return _entries.back()->token;
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    EventToken _nextToken = 0;
};

// Unsubscribes when it goes out of scope; for members that must not outlive their event's owner,
// prefer an owned subscription.
template <typename... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _event(&event), _token(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        Reset();
        _event = std::exchange(other._event, nullptr);
        _token = std::exchange(other._token, 0);
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (_event) _event->Unsubscribe(_token);
        _event = nullptr;
        _token = 0;
    }

private:
    Event<Args...>* _event = nullptr;
    EventToken _token = 0;
};

}  // namespace engine
