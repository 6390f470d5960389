/*
 * Works out a rectangle's size, place and world transform from its anchors, pivot, size delta and
 * parent. Nothing is cached: the getters walk up the parent chain on each call. Setters store
 * their value and end in Touch, which raises the version and tells the UI system whether the size
 * may have changed. GetRect lays the area around the pivot, and LocalPosition places that pivot in
 * the parent, so the two together locate the rectangle. Without a parent, the parent size counts
 * as zero and the anchored position is the local position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/loop/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The version rises even when there is no engine or UI system to tell, so code comparing Version()
// still sees the change.
void RectTransform::Touch(bool sizeChanged) {
    ++_version;
    if (!Engine::HasCurrent()) return;
    if (auto* ui = Engine::Current().FindSystem<ui::UiSystem>()) ui->OnTransformChanged(*this, sizeChanged);
}

// Appearing is reported as a size change, as is vanishing in OnDisable, so that the layout around
// the object is rebuilt.
void RectTransform::OnEnable() {
    ui::UiSystem& ui = Engine::Current().GetSystem<ui::UiSystem>();
    ui.OnTransformChanged(*this, true);
}

void RectTransform::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<ui::UiSystem>()) ui->OnTransformChanged(*this, true);
}

void RectTransform::NotifyHierarchyChanged() {
    Touch(true);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Touch(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Touch(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Touch(true);
}

// The anchored position stays as it is, so the rectangle shifts around it: with coinciding anchors
// and width 100, going from pivot x 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Touch(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Touch(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Touch(true);
}

void RectTransform::SetLocalScale(Vector3 v) {
    if (v == _localScale) return;
    _localScale = v;
    Touch(false);
}

void RectTransform::SetLocalRotation(float degrees) {
    if (degrees == _localRotation) return;
    _localRotation = degrees;
    Touch(false);
}

float RectTransform::Rotation() const {
    float degrees = _localRotation;
    for (RectTransform* t = ParentTransform(); t; t = t->ParentTransform()) degrees += t->_localRotation;
    return degrees;
}

// Takes off the parent's world rotation: 90 degrees under a parent at 30 stores 60.
void RectTransform::SetRotation(float degrees) {
    RectTransform* parent = ParentTransform();
    SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
}

// Pivot, scale and rotation are left alone. The fields are set directly so that the change is
// reported once.
void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
    Touch(true);
}

// With position 10, size delta 100 and pivot 0.5 on an axis, this gives -40 and OffsetMax gives
// 60.
Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the lower-left corner and keeps the upper-right one in place. From offsets -40 and 60 at
// pivot 0.5, setting -20 shrinks the size delta from 100 to 80 and moves the position from 10 to
// 20, which leaves OffsetMax at 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    Touch(true);
}

// The mirror of SetOffsetMin: shifting the position by the pivot's share of the growth keeps
// OffsetMin unchanged.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Touch(true);
}

// Axis 0 is the width, any other value the height. With a parent 400 wide and anchors at 0 and 1,
// a size of 300 stores a delta of -100. The parent is measured now, so with anchors apart a later
// parent resize changes the size again.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    if (axis == 0) {
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    }
    Touch(true);
}

RectTransform* RectTransform::ParentTransform() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->Transform() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* parent = ParentTransform()) return parent->GetRect();
    return {0, 0, 0, 0};
}

Rect RectTransform::GetRect() const {
    return GetRectIn(ParentRect());
}

// With parent width 400, anchors 0.25 and 0.75 and delta 20, the width is 400 * 0.5 + 20 = 220;
// pivot 0.5 then puts x at -110.
Rect RectTransform::GetRectIn(const Rect& parent) const {
    const Vector2 size = Vector2::Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const {
    if (!ParentTransform()) return {_anchoredPosition.x, _anchoredPosition.y, _localZ};
    const Rect parent = ParentRect();
    // The pivot's anchor: where the pivot would sit with a zero anchored position.
    const Vector2 anchorFraction = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    const Vector2 anchorRef = parent.Min() + Vector2::Scale(parent.Size(), anchorFraction);
    const Vector2 p = anchorRef + _anchoredPosition;
    return {p.x, p.y, _localZ};
}

// Must stay in step with LocalPosition and LocalToParent, which do the same sum with a parent
// rectangle they look up themselves.
Affine2D RectTransform::LocalToParentIn(const Rect& parent) const {
    Vector2 p = _anchoredPosition;
    if (ParentTransform()) {
        const Vector2 anchorFraction = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
        p += parent.Min() + Vector2::Scale(parent.Size(), anchorFraction);
    }
    return Affine2D::Trs(p, _localRotation, {_localScale.x, _localScale.y});
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 current = LocalPosition();
    if (p == current) return;
    // The anchor reference point does not depend on the anchored position, so adding the
    // difference moves the pivot by exactly that much.
    _anchoredPosition += Vector2(p.x - current.x, p.y - current.y);
    _localZ = p.z;
    Touch(false);
}

Affine2D RectTransform::LocalToParent() const {
    const Vector3 p = LocalPosition();
    return Affine2D::Trs({p.x, p.y}, _localRotation, {_localScale.x, _localScale.y});
}

Affine2D RectTransform::LocalToWorld() const {
    Affine2D m = LocalToParent();
    // Each parent goes on the left, so a point passes through this transform first and the root
    // last.
    for (RectTransform* t = ParentTransform(); t; t = t->ParentTransform()) m = t->LocalToParent() * m;
    return m;
}

Vector3 RectTransform::Position() const {
    const Vector2 p = LocalToWorld().Apply({0, 0});
    // z is this transform's own; the parents' z is not added.
    return {p.x, p.y, _localZ};
}

void RectTransform::SetPosition(Vector3 p) {
    RectTransform* parent = ParentTransform();
    if (!parent) {
        SetLocalPosition(p);
        return;
    }
    const Vector2 local = parent->LocalToWorld().Inverse().Apply({p.x, p.y});
    SetLocalPosition({local.x, local.y, p.z});
}

// Multiplies scales axis by axis and ignores rotation, so it is not exact below a turned parent
// with uneven scale.
Vector3 RectTransform::LossyScale() const {
    Vector3 s = _localScale;
    for (RectTransform* t = ParentTransform(); t; t = t->ParentTransform()) {
        s = {s.x * t->_localScale.x, s.y * t->_localScale.y, s.z * t->_localScale.z};
    }
    return s;
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    const Vector2 p = LocalToWorld().Apply({local.x, local.y});
    return {p.x, p.y, local.z};
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    const Vector2 p = LocalToWorld().Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Affine2D m = LocalToWorld();
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(corners[i]);
    return out;
}

// For a turned rectangle the box is larger than the rectangle: a 100 by 100 square at 45 degrees
// gives about 141 by 141.
Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
