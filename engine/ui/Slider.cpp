/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Every
 * change of the value goes through Set, which clamps, redraws and then notifies. Pointer input
 * takes the opposite way: UpdateDrag turns a screen position into a 0..1 share of the track and
 * hands it to SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    // The ends may come in either order. Setting the value again pulls it into the new range and
    // notifies if that changed it.
    _min = std::min(min, max);
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    value = std::clamp(value, _min, _max);
    // Halves round away from zero: 2.5 becomes 3.
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even for an unchanged value, since a new range moves the handle too. Listeners are
    // called last and find the value and the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    return _max == _min ? 0 : InverseLerp(_min, _max, _value);
}
void Slider::SetNormalizedValue(float value) {
    SetValue(Lerp(_min, _max, Clamp01(value)));
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    // Replaces only the coordinate along the slider, so the anchors across it stay as they were
    // laid out.
    auto along = [&](Vector2 v, float value) {
        if (axis == 0) {
            v.x = value;
        } else {
            v.y = value;
        }
        return v;
    };
    if (RectTransform* fill = _fill.Get()) {
        // At 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed.
        Vector2 min = along(fill->AnchorMin(), 0), max = along(fill->AnchorMax(), 1);
        if (Reversed()) {
            min = along(min, 1 - n);
        } else {
            max = along(max, n);
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        const float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(along(handle->AnchorMin(), at), along(handle->AnchorMax(), at));
    }
}

void Slider::UpdateDrag(const input::PointerEventData& data) {
    // The track is the handle's parent, else the fill's parent, else the slider itself. Anchors
    // are relative to the parent, so this keeps the handle under the pointer.
    RectTransform* area = nullptr;
    if (RectTransform* handle = _handle.Get()) area = handle->ParentTransform();
    if (!area) {
        if (RectTransform* fill = _fill.Get()) area = fill->ParentTransform();
    }
    if (!area) area = &Transform();
    const Rect rect = area->GetRect();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, data.position, RectTransformUtility::CanvasCamera(area->GetGameObject()), local))
        return;
    const float length = Axis() == 0 ? rect.width : rect.height;
    if (length <= 0) return;
    // For a width of 200 with rect.x at -100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Beyond the ends, SetNormalizedValue clamps.
    float n = Axis() == 0 ? (local.x - rect.x) / length : (local.y - rect.y) / length;
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(input::PointerEventData& data) {
    // The base class records the press for the tint; the value then jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(data);
    if (data.button == input::PointerButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(input::PointerEventData& data) {
    if (data.button == input::PointerButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(input::PointerEventData&) {}

}  // namespace engine::ui
