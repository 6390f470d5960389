#pragma once

namespace game {

// A receiver of the clock's periodic tick. A receiver that is a scene object is never called once
// it was destroyed; any other receiver unregisters before it goes.
class IUpdateable {
public:
    virtual ~IUpdateable() = default;
    // Every tick.
    virtual void OnUpdated() = 0;
    // (false, 0) when the application loses focus, (true, seconds away) when it regains it.
    virtual void OnFocused(bool focus, float seconds) = 0;
};

}  // namespace game
