/*
 * Draws the chosen part of a texture, or a flat rectangle without one.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Painter.h"

namespace engine::ui {

void RawImage::Draw(render::Painter& painter, const Rect& rect) const {
    if (!_texture) {
        painter.FillRect(rect, DrawColor());
        return;
    }
    const float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    // Flips y: uv (0, 0, 1, 0.5) on height 100 starts at 50.
    const Rect source{_uv.x * w, (1 - _uv.y - _uv.height) * h, _uv.width * w, _uv.height * h};
    painter.DrawImage(_texture, source, rect, DrawColor());
}

}  // namespace engine::ui
