/*
 * Maps shapes from local space to the screen and hands them to the renderer. FillRect goes through
 * DrawImage, which sends upright shapes as rectangles and passes the others to DrawPolygon as four
 * corners. The painter's alpha must be multiplied into the colour exactly once on either path.
 */
#include "engine/render/Painter.h"

#include <cmath>

namespace engine::render {

Painter::Painter(Renderer& renderer, const Affine2D& toScreen, float alpha)
    : _renderer(renderer), _toScreen(toScreen), _alpha(alpha) {}

Vector2 Painter::PixelScale() const {
    // Measures how long a unit step along each local axis becomes, so rotation does not affect it:
    // a = 0 and b = 2 still give 2.
    return {std::hypot(_toScreen.a, _toScreen.b), std::hypot(_toScreen.c, _toScreen.d)};
}

// Mirrored transforms are refused as well, so ToScreenRect gets positive scales and two opposite
// corners are enough for it.
bool Painter::IsAxisAligned() const {
    return std::fabs(_toScreen.b) < 1e-6f && std::fabs(_toScreen.c) < 1e-6f && _toScreen.a > 0 &&
           _toScreen.d > 0;
}

Rect Painter::ToScreenRect(const Rect& local) const {
    const Vector2 min = _toScreen.Apply(local.Min());
    const Vector2 max = _toScreen.Apply(local.Max());
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void Painter::FillRect(const Rect& local, Color color) {
    DrawImage(nullptr, {}, local, color);
}

void Painter::DrawImage(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& local,
                        Color color) {
    color.a *= _alpha;
    // Returning here on zero alpha also keeps the division by _alpha below from dividing by zero.
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    if (IsAxisAligned()) {
        _renderer.DrawRect(texture, source, ToScreenRect(local), color);
        return;
    }
    const std::vector<Vector2> corners{
        local.Min(), {local.x + local.width, local.y}, local.Max(), {local.x, local.y + local.height}};
    color.a /= _alpha;  // DrawPolygon applies it again
    DrawPolygon(texture, source, local, corners, color);
}

void Painter::DrawPolygon(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& frame,
                          const std::vector<Vector2>& points, Color color) {
    color.a *= _alpha;
    // The frame's size is a divisor below, and a fan needs at least three points.
    if (color.a <= 0 || points.size() < 3 || frame.width <= 0 || frame.height <= 0) return;
    const float tw = texture ? static_cast<float>(texture->Width()) : 1;
    const float th = texture ? static_cast<float>(texture->Height()) : 1;
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vector2& p : points) {
        // The point's place in the frame, 0 to 1 on each axis; a point on the frame's upper edge
        // has fy = 1 and lands on source.y, the first row.
        const float fx = (p.x - frame.x) / frame.width;
        const float fy = (p.y - frame.y) / frame.height;
        // Local y is up, texture rows go down.
        const Vector2 uv{(source.x + fx * source.width) / tw, (source.y + (1 - fy) * source.height) / th};
        vertices.push_back({_toScreen.Apply(p), color, texture ? uv : Vector2{}});
    }
    std::vector<int> indices;
    // Fans out from point 0, so four points give the triangles 0, 1, 2 and 0, 2, 3. Writing i + 1
    // < size avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    _renderer.DrawTriangles(texture, vertices, indices);
}

}  // namespace engine::render
