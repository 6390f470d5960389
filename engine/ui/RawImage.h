#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A whole texture (or a uv part of it), for pictures that are not sprites.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<render::Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<render::Texture> texture) {
        _texture = std::move(texture);
        Repaint();
    }
    // Fractions of the texture, origin bottom-left.
    Rect UvRect() const { return _uv; }
    void SetUvRect(Rect uv) {
        _uv = uv;
        Repaint();
    }

    void Draw(render::Painter& painter, const Rect& rect) const override;

private:
    std::shared_ptr<render::Texture> _texture;
    Rect _uv{0, 0, 1, 1};
};

}  // namespace engine::ui
