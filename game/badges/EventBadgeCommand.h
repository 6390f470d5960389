#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/core/Debugger.h"
#include "game/badges/BadgeCommand.h"
#include "game/events/EventManager.h"

namespace game {

// The part every kind's rule shares: the manager, its one event and the subscription to that
// event's own bus for TMessage. The event is held weakly and read only while the manager still
// lists it, so a removed event is neither read nor called into.
template <class TEvent, class TMessage>
class EventBadgeCommand : public BadgeCommand,
                          public framework::Receives<TMessage>,
                          public std::enable_shared_from_this<EventBadgeCommand<TEvent, TMessage>> {
public:
    ~EventBadgeCommand() override {
        if (_manager && _initializedToken) _manager->Initialized.Unsubscribe(_initializedToken);
    }

    // Run once by the factory right after creation (the subscription needs the owning pointer).
    void Begin() { ReInit(); }

    void ReInit() override {
        if (!_manager) _manager = engine::Ref<EventManager>(EventManager::Instance());
        if (!_manager) {
            if (!_loggedNoManager) framework::Debugger::LogWarning(std::string(Name()) + ": no event manager, the badge stays hidden");
            _loggedNoManager = true;
            _isActiveListener = false;
            return;
        }
        if (_manager->IsInitialized()) {
            Init();
            return;
        }
        if (!_initializedToken)
            _initializedToken = _manager->Initialized.Subscribe([this](EventManager&) { OnManagerInitialized(); });
        _isActiveListener = true;
    }

    void OnReceiveMessage(const TMessage&) override {
        _visibility = Predicate();
        OnExecuted();
    }

    bool Predicate() const override {
        const std::shared_ptr<TEvent> event = LiveEvent();
        return event && Holds(*_manager, *event);
    }

    // The event the rule is on, while the manager still lists it.
    std::shared_ptr<TEvent> LiveEvent() const {
        if (!_manager) return nullptr;
        std::shared_ptr<TEvent> event = _gameEvent.lock();
        if (!event) return nullptr;
        for (const EventManager::EventData* entry : _manager->EventDatas()) {
            if (entry->GameEvent.get() == event.get()) return event;
        }
        return nullptr;
    }
    bool IsSubscribed() const { return _subscribedTo != nullptr; }

protected:
    virtual const char* Name() const = 0;
    virtual std::shared_ptr<TEvent> Find(EventManager& manager) const = 0;
    virtual bool Holds(const EventManager& manager, const TEvent& event) const = 0;

    // Finds the event and joins its bus once; leaves an old event's bus first.
    void Init() {
        std::shared_ptr<TEvent> found = Find(*_manager);
        if (found.get() != _subscribedTo) {
            StopListening();
            if (found) {
                found->Subscribe(this->shared_from_this());
                _subscribedTo = found.get();
            }
        }
        _gameEvent = found;
        _isActiveListener = true;
    }

    // Leaves the bus of an event the manager still lists; a removed event's bus went with it.
    void StopListening() {
        if (_subscribedTo) {
            if (std::shared_ptr<TEvent> live = LiveEvent(); live && live.get() == _subscribedTo) live->Unsubscribe(this);
        }
        _subscribedTo = nullptr;
        _isActiveListener = false;
    }

private:
    void OnManagerInitialized() {
        if (_manager && _initializedToken) _manager->Initialized.Unsubscribe(_initializedToken);
        _initializedToken = 0;
        Init();
        _visibility = Predicate();
        OnExecuted();
    }

    engine::Ref<EventManager> _manager;
    std::weak_ptr<TEvent> _gameEvent;
    // Which event's bus holds this rule; compared only, never followed.
    const TEvent* _subscribedTo = nullptr;
    engine::EventToken _initializedToken = 0;
    bool _loggedNoManager = false;
};

}  // namespace game
