#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

namespace ui {
class UiSystem;
}

// Placement of an object inside its parent's rectangle: anchors are fractions of the parent,
// the pivot a fraction of this rectangle, the anchored position the pivot's offset from the
// anchor reference point. World space is y up; a root's rectangle is its size delta.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector3 LocalScale() const { return _localScale; }
    // Degrees about the screen's normal (the only rotation a flat UI uses).
    float LocalRotation() const { return _localRotation; }
    // Degrees in world space: the sum down the parent chain.
    float Rotation() const;
    void SetRotation(float degrees);

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector3 v);
    void SetLocalRotation(float degrees);
    // Anchors at both corners of the parent with zero offsets: fills the parent.
    void Stretch();

    // Offsets of the rectangle's corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets a size along the parent's axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Local rectangle relative to the pivot.
    Rect GetRect() const;
    // GetRect and LocalToParent for a known parent rectangle: tree walks pass it down instead of
    // recomputing it up the chain for every node.
    Rect GetRectIn(const Rect& parentRect) const;
    Affine2D LocalToParentIn(const Rect& parentRect) const;
    Vector2 Size() const { return GetRect().Size(); }

    // Pivot position in the parent's local space (z kept for round trips).
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Vector3 LossyScale() const;

    Affine2D LocalToParent() const;
    Affine2D LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // World-space bounding box of the corners.
    Rect WorldRect() const;

    RectTransform* ParentTransform() const;

    // Incremented on every change to this transform.
    unsigned Version() const { return _version; }
    // A child was added, removed or reordered under this transform, or it moved to a new parent:
    // the layout that holds it is rebuilt.
    void NotifyHierarchyChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ui::UiSystem;

    // A change of size (anchors, size, pivot) rebuilds layout; a move, scale or turn only redraws.
    void Touch(bool sizeChanged);
    Rect ParentRect() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector3 _localScale{1, 1, 1};
    float _localRotation = 0;
    float _localZ = 0;
    unsigned _version = 0;
    // The layout batch this transform is queued in as a dirty root (0: none), so queuing is O(1).
    unsigned long _queuedLayoutBatch = 0;
};

}  // namespace engine
