#pragma once

#include "engine/core/Event.h"

namespace game {

// A shared rule that tells the menu badges of one event kind whether something is to collect.
// It lives for the process; badges come and go and ask it again.
class BadgeCommand {
public:
    virtual ~BadgeCommand() = default;

    // Raised after the rule re-evaluated on a message of its event or on the manager's start.
    engine::Event<BadgeCommand&> Executed;

    bool Visibility() const { return _visibility; }
    void SetVisibility(bool visible) { _visibility = visible; }
    bool IsActiveListener() const { return _isActiveListener; }

    // A rule a destroyed badge left finds its event again.
    void EnsureInitialized() {
        if (_isActiveListener) return;
        ReInit();
    }

    virtual void ReInit() = 0;
    virtual void OnExecuted() { Executed.Raise(*this); }
    virtual bool Predicate() const = 0;
    // Called by each badge that goes.
    virtual void Destruct() = 0;

protected:
    bool _visibility = false;
    bool _isActiveListener = true;
};

}  // namespace game
