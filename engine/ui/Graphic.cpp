/*
 * Separates changes of look from changes of structure: a new colour or tint only asks for a
 * repaint, while maskability and enabling or disabling mark the UI system as changed. Setting an
 * equal colour does nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/loop/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Color Graphic::DrawColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    Repaint();
}

void Graphic::SetTint(Color tint) {
    if (tint == _tint) return;
    _tint = tint;
    Repaint();
}

void Graphic::Repaint() {
    // Colours can be set with no current engine; the value is kept and nothing is marked.
    if (!Engine::HasCurrent()) return;
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->MarkRepaint();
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
