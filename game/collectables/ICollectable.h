#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine::render {
class Sprite;
}

namespace game {

// One flying reward icon: it pops out at its start, waits Delay, flies to its end and reports
// that it landed.
class ICollectable {
public:
    using Callback = std::function<void(ICollectable&)>;

    virtual ~ICollectable() = default;

    virtual void SetPosition(engine::Vector3 position) = 0;
    // Seconds of the pop-out.
    virtual float Duration() const = 0;
    virtual void SetDuration(float seconds) = 0;
    // Seconds to wait before the flight to the target.
    virtual float Delay() const = 0;
    virtual void SetDelay(float seconds) = 0;
    // Whether the icon goes back to its pool once it has landed.
    virtual bool AutoDestruct() const = 0;
    virtual void SetAutoDestruct(bool autoDestruct) = 0;
    // Starts the icon; completed runs when it has landed, initialised when its pop-out ended.
    virtual void Initialize(engine::Vector3 start, engine::Vector2 end, Callback completed,
                            Callback initialised) = 0;
    // Shows this picture; none keeps the template's own.
    virtual void Prepare(std::shared_ptr<engine::render::Sprite> sprite) = 0;
    // Moves the target; counts when called before the flight starts.
    virtual void ChangeEndValue(engine::Vector2 end) = 0;
    // Whether the icon lives on to show a picture that loads later; one that lands at once and is
    // gone does not.
    virtual bool ShowsPicture() const { return true; }
};

}  // namespace game
