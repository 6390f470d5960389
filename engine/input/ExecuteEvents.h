#pragma once

#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class GameObject;
}

namespace engine::input {

enum class EventKind {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};

// Direct delivery of pointer events: the event system uses it, and tests use it to send
// synthetic events. A dead, inactive or dying target gets nothing.
class ExecuteEvents {
public:
    // Calls the handlers of that kind on the target's active, enabled components; true if any ran.
    static bool Execute(const Ref<GameObject>& target, PointerEventData& data, EventKind kind);
    // Executes on the first object from root up that handles the kind; returns it, or null.
    static GameObject* ExecuteHierarchy(const Ref<GameObject>& root, PointerEventData& data, EventKind kind);
    // The first object from start up that handles the kind, or null.
    static GameObject* GetEventHandler(GameObject* start, EventKind kind);
    static bool CanHandle(const GameObject& object, EventKind kind);
    // Alive, active in the hierarchy and not being destroyed.
    static bool IsReachable(const GameObject* object);
};

}  // namespace engine::input
