#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::input {

enum class PointerButton { Left, Right, Middle };

// One pointer's state as handlers see it. Positions are screen pixels, origin bottom-left.
class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // since the last event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel steps; y > 0 scrolls up
    // The object under the pointer, the one hovered (got enter), the one pressed (got down or
    // will get the click), what the press first hit, and what is being dragged.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;

    // A handler that consumed the event marks it so the others can tell.
    void Use() { _used = true; }
    bool IsUsed() const { return _used; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

}  // namespace engine::input
