/*
 * Draws a sprite or a flat colour into a rectangle: whole, cut into nine pieces, or only partly
 * covered. Draw chooses the route: a sliced sprite with a border goes to DrawSliced, and the rest
 * is first fitted by DrawnRect, then drawn whole or cut to the shape from FillPolygon. Sprites are
 * resolved at their size in screen pixels, so the source rectangle is known only while drawing.
 * Changing the sprite or the type also queues a layout rebuild, because the sizes reported to
 * layout depend on them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr float Pi = 3.14159265358979323846f;

// Where a ray from centre at the angle leaves the rectangle.
Vector2 RayExit(Vector2 centre, float degrees, const Rect& rect) {
    // Of the borders the ray heads towards, the nearest one is the exit, hence the smallest t.
    // From (50, 25) in a 100 by 50 rectangle at 0 degrees, only the right border counts: t is 50
    // and the exit (100, 25).
    const float rad = degrees * Pi / 180;
    const Vector2 d{std::cos(rad), std::sin(rad)};
    float t = 1e30f;
    // The thresholds drop an axis the ray is parallel to. At 90 degrees the cosine is a tiny
    // non-zero number, and from a centre lying on a side border it could otherwise give t = 0 and
    // collapse the ray.
    if (d.x > 1e-6f) t = std::min(t, (rect.x + rect.width - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (rect.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (rect.y + rect.height - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (rect.y - centre.y) / d.y);
    return centre + d * t;
}

float Normalise(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<render::Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    Repaint();
    LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Image::SetType(ImageType type) {
    Change(_type, type);
    LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Image::SetFillAmount(float amount) {
    // Layout sizes don't depend on the fill, so a repaint is enough and no rebuild is queued.
    Change(_fillAmount, Clamp01(amount));
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& t = Transform();
    // With both anchors at one point the size delta is the size itself, not a difference from the
    // parent's size.
    t.SetAnchorMax(t.AnchorMin());
    t.SetSizeDelta(_sprite->Size());
}

Rect Image::DrawnRect(const Rect& rect) const {
    if (!_preserveAspect || !_sprite || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteAspect = _sprite->Aspect();
    const float rectAspect = rect.width / rect.height;
    const Vector2 pivot = Transform().Pivot();
    Rect drawn = rect;
    // The side that limits the sprite keeps its full length and the pivot shares out the rest. A
    // sprite of aspect 2 in a 100 by 100 rectangle with pivot y 0.5 becomes 50 high and moves up
    // by 25.
    if (spriteAspect > rectAspect) {
        drawn.height = rect.width / spriteAspect;
        drawn.y += (rect.height - drawn.height) * pivot.y;
    } else {
        drawn.width = rect.height * spriteAspect;
        drawn.x += (rect.width - drawn.width) * pivot.x;
    }
    return drawn;
}

std::vector<Vector2> Image::FillPolygon(const Rect& rect) const {
    const float amount = _fillAmount;
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return {};
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect part = rect;
        if (_fillMethod == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            if (_fillOrigin == 1) part.x = x1 - part.width;
        } else {
            part.height = rect.height * amount;
            if (_fillOrigin == 1) part.y = y1 - part.height;
        }
        // Corners run counter-clockwise from the minimum; Draw relies on entries 0 and 2 being
        // opposite corners.
        return {part.Min(), {part.x + part.width, part.y}, part.Max(), {part.x, part.y + part.height}};
    }
    Vector2 centre;
    float low = 0, sweep = 360;  // the arc covered at full amount, counter-clockwise from low
    // Wraps any origin into 0 to 3, negative ones included: -1 becomes 3.
    const int origin = ((_fillOrigin % 4) + 4) % 4;
    if (_fillMethod == FillMethod::Radial90) {
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        // Each low is the angle at which the arc enters the rectangle from that corner. From the
        // top-left corner the inside spans 270 to 360 degrees, from straight down to straight
        // right.
        const float lows[4] = {0, 270, 180, 90};
        centre = corners[origin];
        low = lows[origin];
        sweep = 90;
    } else if (_fillMethod == FillMethod::Radial180) {
        const Vector2 edges[4] = {
            {(x0 + x1) / 2, y0}, {x0, (y0 + y1) / 2}, {(x0 + x1) / 2, y1}, {x1, (y0 + y1) / 2}};
        const float lows[4] = {0, 270, 180, 90};
        centre = edges[origin];
        low = lows[origin];
        sweep = 180;
    } else {
        const float starts[4] = {270, 0, 90, 180};
        centre = rect.Center();
        low = starts[origin];
        sweep = 360;
    }
    // Clockwise starts from the far end of the arc and turns towards low.
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    // A full circle begins and ends at the same angle, so low serves as the start in both
    // directions.
    const float start = _fillClockwise && sweep < 360 ? low + sweep : low;
    const float covered = sweep * amount;
    // The outline goes from the centre to the start edge, round the corners passed, and out along
    // the end edge. A square filled a quarter clockwise from the bottom (start 270, covered 90)
    // gives centre, bottom middle, bottom-left corner, left middle.
    std::vector<Vector2> points{centre, RayExit(centre, start, rect)};
    struct Corner {
        float progress;
        Vector2 point;
    };
    std::vector<Corner> inside;
    for (const Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}}) {
        const Vector2 d = corner - centre;
        // In a 90 degree fill the centre is itself a corner, which has no direction to measure.
        if (d.Length() < 1e-4f) continue;
        const float angle = std::atan2(d.y, d.x) * 180 / Pi;
        // Degrees turned from the start in the fill's direction. Clockwise from 270, the
        // bottom-left corner of a square lies at -135, so -(-135 - 270) = 405 wraps to 45.
        const float progress = Normalise(direction * (angle - start));
        // Corners right on the start or end edge are left out, since the ray exits already supply
        // those points.
        if (progress > 1e-3f && progress < covered - 1e-3f) inside.push_back({progress, corner});
    }
    // The corners were visited in a fixed order; the outline needs them in the order the sweep
    // meets them.
    std::sort(inside.begin(), inside.end(),
              [](const Corner& a, const Corner& b) { return a.progress < b.progress; });
    for (const Corner& c : inside) points.push_back(c.point);
    points.push_back(RayExit(centre, start + direction * covered, rect));
    return points;
}

void Image::Draw(render::Painter& painter, const Rect& rect) const {
    const Color color = DrawColor();
    const Vector2 scale = painter.PixelScale();
    if (_type == ImageType::Sliced && _sprite && !_sprite->Border().IsZero()) {
        DrawSliced(painter, rect);
        return;
    }
    const Rect drawn = DrawnRect(rect);
    const Vector2 pixels{drawn.width * scale.x, drawn.height * scale.y};
    std::shared_ptr<render::Texture> texture;
    Rect source;
    if (_sprite) std::tie(texture, source) = _sprite->Resolve(pixels);
    // A sprite with no pixels to show (its raster failed, as logged) draws nothing.
    if (_sprite && !texture) return;
    if (_type != ImageType::Filled) {
        painter.DrawImage(texture, source, drawn, color);
        return;
    }
    if (_fillAmount <= 0) return;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const auto polygon = FillPolygon(drawn);
        // The cut stays a rectangle, so it is drawn as an image with the source trimmed by the
        // same share as the target.
        const Rect part{polygon[0].x, polygon[0].y, polygon[2].x - polygon[0].x, polygon[2].y - polygon[0].y};
        Rect partSource = source;
        if (_fillMethod == FillMethod::Horizontal) {
            partSource.width = source.width * _fillAmount;
            if (_fillOrigin == 1) partSource.x = source.x + source.width - partSource.width;
        } else {
            partSource.height = source.height * _fillAmount;
            // Texture rows run downwards, so a fill from the bottom takes the end of the source.
            // With a source 100 high and a fill of 0.25, it starts 75 rows down.
            if (_fillOrigin != 1) partSource.y = source.y + source.height - partSource.height;
        }
        painter.DrawImage(texture, partSource, part, color);
        return;
    }
    painter.DrawPolygon(texture, source, drawn, FillPolygon(drawn), color);
}

void Image::DrawSliced(render::Painter& painter, const Rect& rect) const {
    const Color color = DrawColor();
    const Vector2 scale = painter.PixelScale();
    const Vector2 pixels{rect.width * scale.x, rect.height * scale.y};
    const auto [texture, source] = _sprite->Resolve(pixels);
    if (!texture) return;
    // The same border in two measures: canvas units place the pieces on screen, texels of the
    // resolved texture cut them from the source.
    const render::SpriteBorder units = _sprite->Border();
    const render::SpriteBorder texels = _sprite->BorderAt(pixels);
    float left = units.left / _pixelsPerUnitMultiplier, right = units.right / _pixelsPerUnitMultiplier;
    float bottom = units.bottom / _pixelsPerUnitMultiplier, top = units.top / _pixelsPerUnitMultiplier;
    // Borders wider than the rectangle shrink in proportion instead of overlapping.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5. The middle
        // column is then empty and gets skipped below.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    const float us[4] = {source.x, source.x + texels.left, source.x + source.width - texels.right,
                         source.x + source.width};
    // Texture rows run downwards: the top border is at the start of the source.
    const float vs[4] = {source.y + source.height, source.y + source.height - texels.bottom,
                         source.y + texels.top, source.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !_fillCenter) continue;
            const Rect local{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // vs falls as the row rises, so the upper edge of a piece, vs[row + 1], is where its
            // source starts.
            const Rect src{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            if (local.width <= 0 || local.height <= 0 || src.width <= 0 || src.height <= 0) continue;
            if (texture && texture->IsSolidWhite(src)) {
                painter.FillRect(local, color);
            } else {
                painter.DrawImage(texture, src, local, color);
            }
        }
    }
}

float Image::MinWidth() const {
    // The borders must fit without shrinking: 20 on each side with a multiplier of 2 needs 20 in
    // all.
    if (_type == ImageType::Sliced && _sprite)
        return (_sprite->Border().left + _sprite->Border().right) / _pixelsPerUnitMultiplier;
    return 0;
}

float Image::PreferredWidth() const {
    return _sprite ? _sprite->Size().x : 0;
}

float Image::MinHeight() const {
    if (_type == ImageType::Sliced && _sprite)
        return (_sprite->Border().bottom + _sprite->Border().top) / _pixelsPerUnitMultiplier;
    return 0;
}

float Image::PreferredHeight() const {
    return _sprite ? _sprite->Size().y : 0;
}

}  // namespace engine::ui
