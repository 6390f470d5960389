#pragma once

namespace engine {
class RectTransform;
}

namespace game {

// A HUD counter that flying icons land on.
class ICollector {
public:
    virtual ~ICollector() = default;

    // The point inside the counter that marks it; none when the scene set none.
    virtual engine::RectTransform* Pivot() const = 0;
    // What the counter shows; 0 without a counter text.
    virtual int Amount() const = 0;
    virtual void SetValue(int amount, bool animated) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace game
