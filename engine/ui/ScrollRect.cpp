/*
 * Drags, wheel steps and positions set from code all move the content's anchored position, and
 * CalculateOffset tells how far such a move leaves a gap at a viewport edge. OnBeginDrag must run
 * before OnDrag, which measures from the two start points stored there. LateUpdate turns the
 * movement of a drag into velocity, and after the release spends that velocity or springs the
 * content back to the edge. Edges are judged in viewport space, from the content's corners.
 * Listeners hear of movement through NotifyIfMoved, which compares with the last position it
 * reported.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/input/PointerEventData.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Turns the distance past an edge into a shown distance that grows ever more slowly and stays
// below viewSize. For a view of 100 and a stretch of 100: (1 - 1 / 1.55) * 100, about 35.5. The
// sign of the stretch is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0; the spring then settles almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of exp(-x) that stays stable for long frames.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The step passed the target: land on it and stop, so the spring does not swing around the
    // edge.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

// Falls back to the object's own rectangle, so callers use the result without a null check.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return &Transform();
}

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

Rect ScrollRect::ViewRect() const {
    return Viewport()->GetRect();
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const Rect view = ViewRect();
    RectTransform* content = _content.Get();
    // Without content the view stands in for it, which gives a zero offset and a normalised
    // position of 0.
    if (!content) return {view.Min(), view.Max()};
    RectTransform* viewport = Viewport();
    // Starts inside out so that the first corner sets both ends. All corners are compared because
    // a rotated content has its extremes at different ones.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = viewport->InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
        b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
    }
    // Content smaller than the view behaves as if it filled it, anchored at its pivot.
    const Vector2 excess = view.Size() - b.Size();
    // For a view 100 high, content 60 high and a pivot y of 1, the excess of 40 all goes below:
    // min.y drops by 40 and max.y stays.
    const Vector2 pivot = content->Pivot();
    if (excess.x > 0) {
        b.min.x -= excess.x * pivot.x;
        b.max.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        b.min.y -= excess.y * pivot.y;
        b.max.y += excess.y * (1 - pivot.y);
    }
    return b;
}

// The correction to add after moving the content by delta so that no gap is left at an edge. With
// a view of 0..100 and content at -50..150, a delta of 70 puts the content at 20..220, so the
// offset is -20. ContentBounds never returns less than the view's size, so one axis cannot have a
// gap at both ends. Axes that do not scroll give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movement == MovementType::Unrestricted) return offset;
    const Bounds content = ContentBounds();
    const Rect view = ViewRect();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !_horizontal) || (axis == 1 && !_vertical)) continue;
        const float min = Axis(content.min, axis) + Axis(delta, axis);
        const float max = Axis(content.max, axis) + Axis(delta, axis);
        const float minOffset = Axis(view.Min(), axis) - min;
        const float maxOffset = Axis(view.Max(), axis) - max;
        // The tolerance ignores rounding noise, which would otherwise keep waking the spring in
        // LateUpdate.
        if (minOffset < -0.001f) {
            SetAxis(offset, axis, minOffset);
        } else if (maxOffset > 0.001f) {
            SetAxis(offset, axis, maxOffset);
        }
    }
    return offset;
}

Vector2 ScrollRect::PointerInViewport(Vector2 screen) const {
    RectTransform* viewport = Viewport();
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *viewport, screen, RectTransformUtility::CanvasCamera(viewport->GetGameObject()), local);
    return local;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its coordinate whatever the caller worked out for it.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds content = ContentBounds();
    const Rect view = ViewRect();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // The part of the content that does not fit. With a view of 0..100 and content at -25..175
        // it is 100, and the position is 25 / 100 = 0.25. Content pulled past an edge gives values
        // outside 0..1.
        const float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
        const float viewMin = Axis(view.Min(), axis), contentMin = Axis(content.min, axis);
        SetAxis(result, axis,
                hidden <= 0.001f ? (viewMin > contentMin + 0.001f ? 1.0f : 0.0f)
                                 : (viewMin - contentMin) / hidden);
    }
    return result;
}

// The inverse of NormalizedPosition: finds where the content's lower edge must lie and shifts the
// content by the difference. With 100 hidden and a view starting at 0, a value of 0.25 puts that
// edge at -25. The value is not clamped, and content that fits the view is left alone.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Bounds bounds = ContentBounds();
    const Rect view = ViewRect();
    const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    if (hidden <= 0) return;
    const float targetMin = Axis(view.Min(), axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float moved = targetMin - Axis(bounds.min, axis);
    if (std::fabs(moved) <= 0.01f) return;
    SetAxis(anchored, axis, Axis(anchored, axis) + moved);
    content->SetAnchoredPosition(anchored);
    // Otherwise what is left of a fling would carry the content away from the position just set.
    SetAxis(_velocity, axis, 0);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Both axes move before the notification, so listeners get one event with the final position.
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
    NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
    NotifyIfMoved();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 now = NormalizedPosition();
    if ((now - _lastNotified).Length() < 1e-5f) return;
    // Stored before raising: a listener that sets the same position again does not cause another
    // event.
    _lastNotified = now;
    onValueChanged.Raise(now);
}

void ScrollRect::OnInitializePotentialDrag(input::PointerEventData& data) {
    // A press stops a running fling at once, before it is known whether a drag will follow.
    if (data.button == input::PointerButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(input::PointerEventData& data) {
    if (data.button != input::PointerButton::Left || !IsActiveAndEnabled() || !_content) return;
    // From the press, not from where the threshold was crossed: the content keeps up with the finger.
    _pointerStart = PointerInViewport(data.pressPosition);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(input::PointerEventData& data) {
    if (!_dragging || data.button != input::PointerButton::Left || !IsActiveAndEnabled() || !_content) return;
    const Vector2 delta = PointerInViewport(data.position) - _pointerStart;
    // Measured from the start of the drag instead of the last event, so rounding does not add up.
    // CalculateOffset wants a move relative to where the content is now, hence the subtraction
    // below.
    Vector2 position = _contentStart + delta;
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // First puts the content exactly on the edge; Elastic then gives back a damped part. Dragged
    // 100 past the edge of a view of 100, the offset is -100 and the content ends about 35.5
    // beyond it.
    position += offset;
    if (_movement == MovementType::Elastic) {
        const Rect view = ViewRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(input::PointerEventData& data) {
    if (data.button == input::PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(input::PointerEventData& data) {
    if (!IsActiveAndEnabled() || !_content) return;
    Vector2 delta = data.scrollDelta;
    if (_vertical && !_horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it, so an ordinary
        // wheel also moves a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    // Wheel up shows what is above: the content moves down.
    Vector2 position = _content->AnchoredPosition() + Vector2{delta.x, -delta.y} * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate brings it back.
    if (_movement == MovementType::Clamped)
        position += CalculateOffset(position - _content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    // Holds until the next LateUpdate, which uses a softer spring for that frame.
    _scrolling = true;
    NotifyIfMoved();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    // Unscaled time keeps scrolling alive while the game's time is slowed or stopped.
    const float dt = static_cast<float>(Engine::Current().GetFrameTime().unscaledDeltaTime);
    // dt is a divisor in the velocity estimate below.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(_velocity, axis);
                // On a frame with a wheel step the spring is three times slower, so it does not
                // fight the wheel.
                const float smooth = _scrolling ? elasticity * 3 : elasticity;
                SetAxis(position, axis,
                        SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed,
                                   smooth, dt));
                // Ends the movement below one unit per second instead of letting it creep on.
                if (std::fabs(speed) < 1) speed = 0;
                SetAxis(_velocity, axis, speed);
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.135,
                // half a second leaves about 0.37 of the speed, however many frames it takes.
                float speed = Axis(_velocity, axis) * std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                SetAxis(_velocity, axis, speed);
                SetAxis(position, axis, Axis(position, axis) + speed * dt);
            } else {
                SetAxis(_velocity, axis, 0);
            }
        }
        if (_movement == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia) {
        const Vector2 fresh = (content->AnchoredPosition() - _previousPosition) / dt;
        // Blends towards the newest speed so that one uneven frame does not decide the fling. A
        // frame of 0.02 s counts for 20%; from 0.1 s on, the new speed replaces the old.
        _velocity = Vector2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    // Taken after all movement of this frame and also without a drag, so the first frame of a drag
    // has a valid position to measure from.
    _previousPosition = content->AnchoredPosition();
    _scrolling = false;
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    // Neither a drag nor a fling resumes when the component is enabled again.
    _dragging = false;
    _velocity = {};
}

}  // namespace engine::ui
