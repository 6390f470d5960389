/*
 * Delivers pointer, scroll and key input to handler components and keeps one state object per
 * pointer id between calls. A press records which objects were pressed and could be dragged; later
 * moves and the release read that record to choose between hover, drag and click. Handlers run in
 * the middle of these methods and may switch the system off, which empties the pointer map. So a
 * dispatch reads _drops first, holds the state by shared_ptr, and asks Dropped before it goes on
 * after a handler. Objects that go away are taken out of the records by Forget.
 */
#include "engine/input/EventSystem.h"

#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::input {

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    _sceneLoaded = engine.Scenes().SceneLoaded.Subscribe([this](const std::string&) { SetEnabled(true); });
}

EventSystem::~EventSystem() {
    // The listener captures this, so it must not outlive the object.
    _engine.Scenes().SceneLoaded.Unsubscribe(_sceneLoaded);
}

EventSystem& EventSystem::Current() {
    return Engine::Current().GetSystem<EventSystem>();
}

// Only a change from on to off counts as a drop, and it sends no up, exit or end-drag events. If a
// handler switches off and on again, _enabled is true as before but _drops has gone from, say, 3
// to 4, so the running dispatch still stops. The selection survives.
void EventSystem::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) return;
    ++_drops;
    _pointers.clear();
}

std::shared_ptr<PointerEventData> EventSystem::Pointer(int pointerId) {
    std::shared_ptr<PointerEventData>& data = _pointers[pointerId];
    if (!data) data = std::make_shared<PointerEventData>();
    data->pointerId = pointerId;
    return data;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto found = _pointers.find(pointerId);
    return found == _pointers.end() ? nullptr : found->second.get();
}

GameObject* EventSystem::ObjectAt(Vector2 position) const {
    auto hit = ui::UiSystem::Current().Raycast(position);
    return hit ? hit->gameObject : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointer(pointerId);
    return data && ObjectAt(data->position) != nullptr;
}

// pointerEnter holds the object that handles the enter event, not the one that was hit, so moving
// between two children of one handler sends nothing. With no hit the target is null and only the
// exit is sent.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit, unsigned drops) {
    data.pointerCurrentRaycast = hit;
    GameObject* target = ExecuteEvents::GetEventHandler(hit, EventKind::PointerEnter);
    if (data.pointerEnter.Get() == target) return;
    // Local references, because an exit handler may destroy the next object or cause the state to
    // be dropped.
    const Ref<GameObject> previous = data.pointerEnter;
    const Ref<GameObject> next(target);
    data.pointerEnter = next;
    // Handlers may switch the system off, which drops data: check before touching it again.
    if (previous) ExecuteEvents::Execute(previous, data, EventKind::PointerExit);
    if (!Dropped(drops) && next) ExecuteEvents::Execute(next, data, EventKind::PointerEnter);
}

void EventSystem::PointerDown(int pointerId, Vector2 position, PointerButton button) {
    if (!_enabled) return;
    const unsigned drops = _drops;
    const std::shared_ptr<PointerEventData> held = Pointer(pointerId);
    PointerEventData& data = *held;
    data.Reset();
    data.button = button;
    // The delta needs the old position, so it comes before the assignment: from (10, 10) to (13,
    // 14) it is (3, 4).
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    data.dragging = false;
    GameObject* hit = ObjectAt(position);
    UpdateHover(data, hit, drops);
    if (Dropped(drops)) return;
    const Ref<GameObject> hitRef(hit);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hitRef, data, EventKind::PointerDown);
    // An object that handles only clicks still has to count as pressed, or PointerUp would find
    // nothing to compare its click handler with.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler(hitRef.Get(), EventKind::PointerClick);
    if (Dropped(drops)) return;
    data.pointerPress = pressed;
    data.rawPointerPress = hitRef;
    // A press that no handler takes selects the hit object itself, and a press on nothing clears
    // the selection.
    _selected = pressed ? Ref<GameObject>(pressed) : hitRef;
    // The drag target is found by its Drag handler; an object with only begin or end handlers is
    // not chosen.
    data.pointerDrag = ExecuteEvents::GetEventHandler(hitRef.Get(), EventKind::Drag);
    if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag, data, EventKind::InitializePotentialDrag);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    if (!_enabled) return;
    const unsigned drops = _drops;
    const std::shared_ptr<PointerEventData> held = Pointer(pointerId);
    PointerEventData& data = *held;
    data.Reset();
    data.delta = position - data.position;
    data.position = position;
    UpdateHover(data, ObjectAt(position), drops);
    // With nothing pressed or draggable the move is only a hover.
    if (Dropped(drops) || (!data.pointerPress && !data.pointerDrag && !data.rawPointerPress)) return;
    // The comparison is strict: from a press at (0, 0), a move to (6, 8) is exactly 10 long and
    // can still click, while (6, 9) is past the threshold. Coming back does not restore the click.
    const bool pastThreshold = (position - data.pressPosition).Length() > DragThreshold;
    if (pastThreshold) data.eligibleForClick = false;
    if (data.pointerDrag && !data.dragging && pastThreshold) {
        ExecuteEvents::Execute(data.pointerDrag, data, EventKind::BeginDrag);
        if (Dropped(drops)) return;
        data.dragging = true;
        // When the press and the drag belong to different objects, such as a button in a draggable
        // list, the pressed one gets its up now. Clearing the press keeps PointerUp from sending a
        // second one.
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            ExecuteEvents::Execute(data.pointerPress, data, EventKind::PointerUp);
            if (Dropped(drops)) return;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // The first Drag follows BeginDrag in the same move. The target is tested again because Forget
    // may have cleared it during the handlers above.
    if (data.dragging && data.pointerDrag)
        ExecuteEvents::Execute(data.pointerDrag, data, EventKind::Drag);
}

// The order is up, click, end of drag, then exit for a finger. A pointer without state, for
// example after a drop, is ignored.
void EventSystem::PointerUp(int pointerId, Vector2 position) {
    if (!_enabled) return;
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    const unsigned drops = _drops;
    const std::shared_ptr<PointerEventData> held = found->second;
    PointerEventData& data = *held;
    data.Reset();
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = ObjectAt(position);
    data.pointerCurrentRaycast = hit;
    // A copy, since the up handler may deactivate the object and make Forget clear the field.
    // Forget also clears eligibleForClick, so no click follows then.
    const Ref<GameObject> press = data.pointerPress;
    if (press) ExecuteEvents::Execute(press, data, EventKind::PointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler(hit, EventKind::PointerClick);
    // The click handler under the release must be the pressed object itself. If a child took the
    // press with a down handler and only its parent handles clicks, the two differ and nothing is
    // clicked.
    if (!Dropped(drops) && press && press.Get() == clickHandler && data.eligibleForClick) {
        ++data.clickCount;
        ExecuteEvents::Execute(press, data, EventKind::PointerClick);
    }
    if (Dropped(drops)) return;
    ReleasePress(data, drops);
    // A finger that lifts leaves; the mouse stays where it is.
    if (!Dropped(drops) && pointerId != 0) {
        if (data.pointerEnter) ExecuteEvents::Execute(data.pointerEnter, data, EventKind::PointerExit);
        if (!Dropped(drops)) _pointers.erase(pointerId);
    }
}

// Clears the press before EndDrag runs, so that handler sees a released pointer, though dragging
// is still true during the call. The drag target is copied first, and only if a drag had begun.
void EventSystem::ReleasePress(PointerEventData& data, unsigned drops) {
    const Ref<GameObject> drag = data.dragging ? data.pointerDrag : Ref<GameObject>();
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.eligibleForClick = false;
    if (drag) ExecuteEvents::Execute(drag, data, EventKind::EndDrag);
    if (!Dropped(drops)) data.dragging = false;
}

// Sends at most an EndDrag: no up, click or exit. The state is erased for pointer 0 too.
void EventSystem::PointerCancel(int pointerId) {
    if (!_enabled) return;
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) return;
    const unsigned drops = _drops;
    const std::shared_ptr<PointerEventData> held = found->second;
    ReleasePress(*held, drops);
    if (!Dropped(drops)) _pointers.erase(pointerId);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    if (!_enabled) return;
    const unsigned drops = _drops;
    const std::shared_ptr<PointerEventData> held = Pointer(0);
    PointerEventData& data = *held;
    data.Reset();
    data.position = position;
    data.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy(Ref<GameObject>(ObjectAt(position)), data, EventKind::Scroll);
    // The state of pointer 0 lives on, so the scroll amount must not show up in later events.
    if (!Dropped(drops)) data.scrollDelta = {};
}

// A selection that cannot be reached reads as null but is kept, so it counts again once the object
// is active.
GameObject* EventSystem::SelectedGameObject() const {
    GameObject* selected = _selected.Get();
    return ExecuteEvents::IsReachable(selected) ? selected : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    _selected = object;
}

void EventSystem::Key(KeyEventData data) {
    if (!_enabled) return;
    data.selected = SelectedGameObject();
    for (GameObject* o = data.selected.Get(); o && !data.IsUsed(); o = o->Parent()) {
        if (!ExecuteEvents::IsReachable(o)) break;
        // References are collected first because a handler may add or destroy components during
        // the loop.
        std::vector<Ref<Component>> components;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) components.emplace_back(o->ComponentAt(i));
        bool handled = false;
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
            if (data.down) {
                if (auto* h = dynamic_cast<IKeyDownHandler*>(c)) {
                    h->OnKeyDown(data);
                    handled = true;
                }
            } else if (auto* h = dynamic_cast<IKeyUpHandler*>(c)) {
                h->OnKeyUp(data);
                handled = true;
            }
        }
        // The first object with a handler ends the climb even if it left the key unused; such a
        // key still goes to UnhandledKey.
        if (handled) break;
    }
    if (_enabled && !data.IsUsed()) UnhandledKey.Raise(data);
}

// Matches by object, so losing any one component ends the press, drag and hover of the whole
// object. No events are sent, and dragging is cleared so that no EndDrag follows.
void EventSystem::Forget(Component& component) {
    const GameObject* object = &component.GetGameObject();
    for (auto& [id, held] : _pointers) {
        PointerEventData& data = *held;
        if (data.pointerPress.Get() == object || data.rawPointerPress.Get() == object) {
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
            data.eligibleForClick = false;
        }
        if (data.pointerDrag.Get() == object) {
            data.pointerDrag.Reset();
            data.dragging = false;
        }
        if (data.pointerEnter.Get() == object) data.pointerEnter.Reset();
    }
}

}  // namespace engine::input
