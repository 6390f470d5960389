#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace framework {

// The one way every subsystem tears a game object down; pooled objects go back to their pool.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual bool IsDestroyed() const = 0;
    virtual void Destruct(bool isQuit) = 0;
};

// Base of the game's components: a started flag, a destroyed flag and three lifecycle events.
// Overrides of the hooks call the base version.
class BaseComponent : public engine::Component, public IDestructible {
public:
    engine::Event<BaseComponent&> Started;
    engine::Event<BaseComponent&> Destroyed;
    engine::Event<BaseComponent&, bool> Destructed;

    bool IsStarted() const { return _isStarted; }
    bool IsDestroyed() const override { return _isDestroyed; }

    // IsDestroyed at once, Destructed at once, then the whole object is destroyed at the end of
    // the frame (which raises Destroyed).
    void Destruct(bool isQuit) override;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnStarted();
    virtual void OnDestructed(bool isQuit);

    void SetIsStarted(bool started) { _isStarted = started; }
    void SetIsDestroyed(bool destroyed) { _isDestroyed = destroyed; }

private:
    bool _isStarted = false;
    bool _isDestroyed = false;
};

}  // namespace framework
