#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace engine {
class Scene;
}

namespace game {

// One step of the popup queue: a popup, an offer, a reward flight. The queue begins it; it reports
// Activated when its content is on screen (input may come back), Completed when it is over, and
// Canceled when the player took a path that makes the rest of the queue pointless. Commands are
// held by shared pointer; one that ends or cancels stays alive until its events have been raised.
class QueueCommand : public std::enable_shared_from_this<QueueCommand> {
public:
    explicit QueueCommand(int layer) : _layer(layer) {}
    virtual ~QueueCommand() = default;
    QueueCommand(const QueueCommand&) = delete;
    QueueCommand& operator=(const QueueCommand&) = delete;

    engine::Event<QueueCommand&> Completed;
    engine::Event<QueueCommand&> Canceled;
    engine::Event<QueueCommand&> Activated;

    // Higher layers run first.
    int Layer() const { return _layer; }
    bool IsStarted() const { return _isStarted; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsActive() const { return _isStarted && !_isCompleted; }

    void Begin();
    // Only on a started, not yet completed command: OnEnd, OnDestructed, then Completed, which is
    // raised even when OnDestructed throws (the exception goes on after it).
    void End();
    void Activate();
    void Cancel();
    void Destruct() { OnDestructed(); }

    // Whether what it shows belongs to the scene being left, so it must end with it.
    virtual bool DependsOn(const engine::Scene&) const { return false; }

protected:
    virtual void OnEnd() = 0;
    virtual void OnBegin() = 0;
    virtual void OnDestructed() = 0;

private:
    int _layer;
    bool _isStarted = false;
    bool _isCompleted = false;
};

}  // namespace game
