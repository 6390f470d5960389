#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// What a graphic draws with: shapes in its own local space, mapped to the screen by its
// transform, with the alpha of its canvas groups applied. Unrotated shapes go to the backend as
// plain rectangles (its fast path), turned ones as triangles.
class Painter {
public:
    Painter(Renderer& renderer, const Affine2D& toScreen, float alpha);

    float Alpha() const { return _alpha; }
    const Affine2D& ToScreen() const { return _toScreen; }
    // Screen pixels per local unit along each axis.
    Vector2 PixelScale() const;

    void FillRect(const Rect& local, Color color);
    // source in texture pixels (top-left origin).
    void DrawImage(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& local,
                   Color color);
    // A convex (or centre-star-shaped, fanned from the first point) polygon; uv by mapping the
    // local frame rectangle onto source.
    void DrawPolygon(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& frame,
                     const std::vector<Vector2>& points, Color color);

private:
    bool IsAxisAligned() const;
    Rect ToScreenRect(const Rect& local) const;

    Renderer& _renderer;
    Affine2D _toScreen;
    float _alpha;
};

}  // namespace engine::render
