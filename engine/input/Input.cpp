/*
 * Collects raw input in a queue and plays it back once per frame, in the input phase. Applying an
 * event updates the list of touches and the mouse position first and then calls the event system,
 * so handlers that poll already see the new state. A touch lives from its down until the input
 * phase after its up or cancel.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/EventSystem.h"
#include "engine/loop/Engine.h"

namespace engine::input {

Input& Input::Current() {
    return Engine::Current().GetSystem<Input>();
}

int Input::TouchCount() {
    return static_cast<int>(Current()._touches.size());
}

// The index is a place in the current list, not a finger id, and the result is a copy that later
// events do not change.
Touch Input::GetTouch(int index) {
    const auto& touches = Current()._touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("GetTouch(" + std::to_string(index) + ") with " +
                                std::to_string(touches.size()) + " touches");
    }
    return touches[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition() {
    return Current()._mouse;
}
bool Input::MultiTouchEnabled() {
    return Current()._multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    Current()._multiTouch = enabled;
}

void Input::QueuePointerDown(int pointerId, Vector2 position, PointerButton button) {
    Current()._queue.push_back({Kind::Down, pointerId, position, {}, button});
}
void Input::QueuePointerMove(int pointerId, Vector2 position) {
    Current()._queue.push_back({Kind::Move, pointerId, position, {}, PointerButton::Left});
}
void Input::QueuePointerUp(int pointerId, Vector2 position) {
    Current()._queue.push_back({Kind::Up, pointerId, position, {}, PointerButton::Left});
}
void Input::QueuePointerCancel(int pointerId) {
    Current()._queue.push_back({Kind::Cancel, pointerId, {}, {}, PointerButton::Left});
}
void Input::QueueScroll(Vector2 position, Vector2 delta) {
    Current()._queue.push_back({Kind::Scroll, MousePointer, position, delta, PointerButton::Left});
}
// Keys have no pointer; the id and the position are only fillers, which is why Apply leaves the
// mouse position alone for keys.
void Input::QueueKeyDown(KeyCode key, std::uint8_t modifiers, bool repeat) {
    Current()._queue.push_back({Kind::KeyDown, MousePointer, {}, {}, PointerButton::Left, key, modifiers, repeat});
}
void Input::QueueKeyUp(KeyCode key, std::uint8_t modifiers) {
    Current()._queue.push_back({Kind::KeyUp, MousePointer, {}, {}, PointerButton::Left, key, modifiers, false});
}
std::size_t Input::PendingCount() {
    return Current()._queue.size();
}

// The pointer leads into the vector, so it is valid only until a touch is added or removed.
Touch* Input::FindTouch(int pointerId) {
    auto found = std::find_if(_touches.begin(), _touches.end(),
                              [&](const Touch& t) { return t.fingerId == pointerId; });
    return found == _touches.end() ? nullptr : &*found;
}

void Input::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Finished touches go here and not when they end, so that code polling during the frame can
    // see the Ended or Canceled phase once.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Reset before the events are applied: a finger without an event this frame reads as
    // Stationary with no movement.
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Taken out first, so events that handlers queue while this loop runs wait for the next input
    // phase and cannot disturb the iteration.
    auto queue = std::move(_queue);
    _queue.clear();
    for (const Pending& event : queue) Apply(event);
}

void Input::Apply(const Pending& event) {
    EventSystem& events = EventSystem::Current();
    const bool ignored = std::find(_ignored.begin(), _ignored.end(), event.pointerId) != _ignored.end();
    const bool isKey = event.kind == Kind::KeyDown || event.kind == Kind::KeyUp;
    if (event.pointerId == MousePointer && !isKey) _mouse = event.position;
    switch (event.kind) {
        case Kind::Down: {
            if (ignored) return;
            // With multi-touch off and finger 1 down, a down of finger 2 puts its id in _ignored.
            // Its moves are then dropped until its up or cancel.
            if (!_multiTouch && !_touches.empty() && !FindTouch(event.pointerId)) {
                _ignored.push_back(event.pointerId);
                return;
            }
            // A finger that lifts and presses again within one phase still has its ended entry,
            // which is reused so that an id appears once.
            if (Touch* t = FindTouch(event.pointerId)) {
                *t = {event.pointerId, event.position, {}, TouchPhase::Began};
            } else {
                _touches.push_back({event.pointerId, event.position, {}, TouchPhase::Began});
            }
            events.PointerDown(event.pointerId, event.position, event.button);
            break;
        }
        case Kind::Move:
            if (ignored) return;
            if (Touch* t = FindTouch(event.pointerId); t && t->phase != TouchPhase::Ended) {
                // Deltas add up over the phase: moves of 3 and then 4 pixels read as 7.
                t->deltaPosition += event.position - t->position;
                t->position = event.position;
                // A touch that began this phase stays Began even if it also moved, so pollers do
                // not miss the start.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            events.PointerMove(event.pointerId, event.position);
            break;
        case Kind::Up:
        case Kind::Cancel:
            if (ignored) {
                // The id is released, so the next down of this finger is judged afresh.
                std::erase(_ignored, event.pointerId);
                return;
            }
            if (Touch* t = FindTouch(event.pointerId)) {
                // A cancel carries no position, so the touch keeps its last one.
                if (event.kind == Kind::Up) t->position = event.position;
                t->phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            if (event.kind == Kind::Up) {
                events.PointerUp(event.pointerId, event.position);
            } else {
                events.PointerCancel(event.pointerId);
            }
            break;
        case Kind::Scroll:
            events.Scroll(event.position, event.delta);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            KeyEventData key;
            key.key = event.key;
            key.modifiers = event.modifiers;
            key.down = event.kind == Kind::KeyDown;
            key.repeat = event.repeat;
            events.Key(key);
            break;
        }
    }
}

}  // namespace engine::input
