#include "engine/ui/Graphic.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

Color Graphic::DrawColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

void Graphic::SetRaycastTarget(bool value) {
    _raycastTarget = value;
}

void Graphic::SetMaskable(bool value) {
    _maskable = value;
    UiSystem::Current().MarkChanged();
}

void Graphic::OnEnable() {
    UiSystem::Current().MarkChanged();
}
void Graphic::OnDisable() {
    UiSystem::Current().MarkChanged();
}

}  // namespace engine::ui
