/*
 * Finds the object that should get a pointer event and calls the matching handlers on its
 * components. GetEventHandler climbs the parents with CanHandle, which asks Dispatch without data;
 * Execute asks it with data, so the search and the delivery share one table of kinds. Handlers may
 * change the scene while they run, so delivery works on references and checks them again before
 * each call.
 */
#include "engine/input/ExecuteEvents.h"

#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/scene/GameObject.h"

namespace engine::input {
namespace {

// Calls the handler of the kind if the component has one (only tells, without data); false when
// it has none.
bool Dispatch(Component& component, PointerEventData* data, EventKind kind) {
    const bool call = data != nullptr;
    switch (kind) {
        case EventKind::PointerEnter:
            // In a query !call is true and the || ends there, so null data is never dereferenced.
            // Otherwise the comma runs the handler and yields true, whatever the handler did. The
            // other cases work the same way.
            if (auto* h = dynamic_cast<IPointerEnterHandler*>(&component))
                return !call || (h->OnPointerEnter(*data), true);
            return false;
        case EventKind::PointerExit:
            if (auto* h = dynamic_cast<IPointerExitHandler*>(&component))
                return !call || (h->OnPointerExit(*data), true);
            return false;
        case EventKind::PointerDown:
            if (auto* h = dynamic_cast<IPointerDownHandler*>(&component))
                return !call || (h->OnPointerDown(*data), true);
            return false;
        case EventKind::PointerUp:
            if (auto* h = dynamic_cast<IPointerUpHandler*>(&component))
                return !call || (h->OnPointerUp(*data), true);
            return false;
        case EventKind::PointerClick:
            if (auto* h = dynamic_cast<IPointerClickHandler*>(&component))
                return !call || (h->OnPointerClick(*data), true);
            return false;
        case EventKind::InitializePotentialDrag:
            if (auto* h = dynamic_cast<IInitializePotentialDragHandler*>(&component)) {
                return !call || (h->OnInitializePotentialDrag(*data), true);
            }
            return false;
        case EventKind::BeginDrag:
            if (auto* h = dynamic_cast<IBeginDragHandler*>(&component))
                return !call || (h->OnBeginDrag(*data), true);
            return false;
        case EventKind::Drag:
            if (auto* h = dynamic_cast<IDragHandler*>(&component)) return !call || (h->OnDrag(*data), true);
            return false;
        case EventKind::EndDrag:
            if (auto* h = dynamic_cast<IEndDragHandler*>(&component))
                return !call || (h->OnEndDrag(*data), true);
            return false;
        case EventKind::Scroll:
            if (auto* h = dynamic_cast<IScrollHandler*>(&component))
                return !call || (h->OnScroll(*data), true);
            return false;
    }
    return false;
}

}  // namespace

bool ExecuteEvents::IsReachable(const GameObject* object) {
    return object && object->IsAlive() && object->ActiveInHierarchy() && !object->IsPendingDestroy();
}

// Disabled or dying components do not count, so an object whose only handler is disabled is passed
// over and the search goes on to its parent.
bool ExecuteEvents::CanHandle(const GameObject& object, EventKind kind) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsActiveAndEnabled() && !c->IsPendingDestroy() && Dispatch(*c, nullptr, kind)) {
            return true;
        }
    }
    return false;
}

bool ExecuteEvents::Execute(const Ref<GameObject>& target, PointerEventData& data, EventKind kind) {
    GameObject* object = target.Get();
    if (!IsReachable(object)) return false;
    // A snapshot, since a handler may add or remove components; those added during the loop do not
    // get this event.
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        components.emplace_back(object->ComponentAt(i));
    bool handled = false;
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
        // Dispatch stands on the left of the || so that it also runs for the components after the
        // first that handled the event.
        handled = Dispatch(*c, &data, kind) || handled;
        // A handler that destroys or deactivates the object ends delivery to its remaining
        // components.
        if (!IsReachable(target.Get())) break;
    }
    return handled;
}

// An unreachable object is skipped and does not stop the climb. A null start gives null.
GameObject* ExecuteEvents::GetEventHandler(GameObject* start, EventKind kind) {
    for (GameObject* o = start; o; o = o->Parent()) {
        if (IsReachable(o) && CanHandle(*o, kind)) return o;
    }
    return nullptr;
}

// Only the one object found gets the event; handlers further up do not see it.
GameObject* ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& root, PointerEventData& data,
                                            EventKind kind) {
    GameObject* handler = GetEventHandler(root.Get(), kind);
    if (!handler) return nullptr;
    Execute(Ref<GameObject>(handler), data, kind);
    return handler;
}

}  // namespace engine::input
