#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/MainThread.h"
#include "framework/aggregator/ISubscriber.h"

namespace framework {

// A typed publish/subscribe bus. Receivers are held weakly (Ref for scene components,
// weak_ptr for plain objects). Each publish posts one work item per live receiver to the main
// thread's queue, so receivers run after Publish returns, in subscription order; a message already
// posted still reaches a receiver that unsubscribed since, but not one that was destroyed.
// Subscribing twice delivers twice.
class EventAggregator {
public:
    // A scene component (or any engine::Object) that derives from Receives<Ms...>.
    template <typename T>
        requires std::is_base_of_v<engine::Object, T>
    void Subscribe(T* receiver) {
        auto handle = std::make_shared<Handle>(receiver, [ref = engine::Ref<T>(receiver)]() -> void* { return ref.Get(); });
        Register(handle, static_cast<typename T::ReceivedMessages*>(nullptr), receiver);
    }
    // A plain object owned elsewhere by shared_ptr.
    template <typename T>
    void Subscribe(const std::shared_ptr<T>& receiver) {
        auto handle = std::make_shared<Handle>(receiver.get(), [weak = std::weak_ptr<T>(receiver)]() -> void* {
            return weak.lock().get();
        });
        handle->keepAlive = [weak = std::weak_ptr<T>(receiver)] { return std::shared_ptr<void>(weak.lock()); };
        Register(handle, static_cast<typename T::ReceivedMessages*>(nullptr), receiver.get());
    }
    template <typename T>
    void Unsubscribe(T* receiver) {
        Deregister(static_cast<typename T::ReceivedMessages*>(nullptr), receiver);
    }
    template <typename T>
    void Unsubscribe(const std::shared_ptr<T>& receiver) {
        Unsubscribe(receiver.get());
    }

    template <typename M>
    void Publish(const M& message);

    // Live registrations for a message type (dead ones are pruned by the next publish).
    template <typename M>
    std::size_t SubscriberCount() {
        std::lock_guard lock(_mutex);
        return List(typeid(M)).size();
    }

private:
    struct Handle {
        Handle(const void* id, std::function<void*()> resolve) : identity(id), resolve(std::move(resolve)) {}
        const void* identity;
        std::function<void*()> resolve;                     // the receiver, or null once gone
        std::function<std::shared_ptr<void>()> keepAlive;  // plain objects: pins it during delivery
    };
    struct Entry {
        std::shared_ptr<Handle> handle;
        // Turns the stored object pointer back into the receiver interface for this list's type.
        std::function<void(void* target, const void* message)> deliver;
    };

    std::vector<Entry>& List(std::type_index type) { return _lists[type]; }

    template <typename T, typename... Ms>
    void Register(const std::shared_ptr<Handle>& handle, MessageTypes<Ms...>*, T*) {
        std::lock_guard lock(_mutex);
        (List(typeid(Ms)).push_back(Entry{handle, [](void* target, const void* message) {
             static_cast<ISubscriber<Ms>*>(static_cast<T*>(target))->OnReceiveMessage(*static_cast<const Ms*>(message));
         }}),
         ...);
    }

    template <typename T, typename... Ms>
    void Deregister(MessageTypes<Ms...>*, T* receiver) {
        std::lock_guard lock(_mutex);
        (RemoveFirst(List(typeid(Ms)), receiver), ...);
    }

    static void RemoveFirst(std::vector<Entry>& list, const void* receiver) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->handle->identity == receiver && it->handle->resolve()) {
                list.erase(it);
                return;
            }
        }
    }

    std::recursive_mutex _mutex;
    std::map<std::type_index, std::vector<Entry>> _lists;
};

template <typename M>
void EventAggregator::Publish(const M& message) {
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(_mutex);
        snapshot = List(typeid(M));
    }
    bool anyDead = false;
    for (const Entry& entry : snapshot) {
        if (!entry.handle->resolve()) {
            anyDead = true;
            continue;
        }
        engine::MainThread::Post([handle = entry.handle, deliver = entry.deliver, copy = message] {
            auto pin = handle->keepAlive ? handle->keepAlive() : nullptr;
            if (void* target = handle->resolve()) deliver(target, &copy);
        });
    }
    if (anyDead) {
        std::lock_guard lock(_mutex);
        std::erase_if(List(typeid(M)), [](const Entry& e) { return !e.handle->resolve(); });
    }
}

}  // namespace framework
