#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Scrolls a content rectangle inside a viewport (its own rectangle unless set) by drag and wheel,
// with inertia after a fling, and elastic or clamped edges. Normalised position runs 0..1 per
// axis, 1 at the top (and 0 at the left); content that fits the viewport keeps its place.
class ScrollRect : public Component,
                   public input::IInitializePotentialDragHandler,
                   public input::IBeginDragHandler,
                   public input::IDragHandler,
                   public input::IEndDragHandler,
                   public input::IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetAxes(bool horizontal, bool vertical);

    MovementType Movement() const { return _movement; }
    void SetMovementType(MovementType type) { _movement = type; }
    // Seconds the elastic edge takes to settle.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of velocity left after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 60;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // Raised with the normalised position whenever the content moved.
    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(input::PointerEventData& data) override;
    void OnBeginDrag(input::PointerEventData& data) override;
    void OnDrag(input::PointerEventData& data) override;
    void OnEndDrag(input::PointerEventData& data) override;
    void OnScroll(input::PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    Bounds ContentBounds() const;
    Rect ViewRect() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 PointerInViewport(Vector2 screen) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    void NotifyIfMoved();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true, _vertical = true;
    MovementType _movement = MovementType::Elastic;
    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Vector2 _lastNotified{-1, -1};
};

}  // namespace engine::ui
