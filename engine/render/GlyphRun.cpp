/*
 * Rasterises a laid-out text in memory. Compose draws glyph bitmaps and then bars into a float
 * layer of premultiplied colour, passes it through WithLooks when the material asks for it, and
 * converts the result to plain RGBA bytes in a texture. The looks are built from shape filters on
 * alpha buffers of the layer's size, stored row by row, and the layers are then stacked. Whatever
 * falls outside the layer is cut off, so Margin gives the room to leave around the glyphs.
 */
#include "engine/render/GlyphRun.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Premultiplied colour, so layers compose with one multiply-add per channel.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

// Pixel (x, y) sits at y * width + x, and a new layer is fully transparent. The cast to size_t
// comes before the multiplication, so a large area does not overflow int.
struct Layer {
    int width = 0, height = 0;
    std::vector<Px> pixels;
    Layer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    std::vector<float> Alpha() const {
        std::vector<float> out(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = pixels[i].a;
        return out;
    }
};

// What lies below shows only through the uncovered share. Half-covered over half-covered gives an
// alpha of 0.5 + 0.5 * 0.5 = 0.75.
void Over(Px& under, const Px& over) {
    const float keep = 1 - over.a;
    under = {over.r + under.r * keep, over.g + under.g * keep, over.b + under.b * keep,
             over.a + under.a * keep};
}

Px Premultiplied(Color c, float coverage) {
    const float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
}

// Blends the corner colours across the character box, first along the top and bottom edges, then
// between them. Clamping gives glyph pixels that stick out of the box the nearest edge colour, and
// a box without width or height uses its left or top colours instead of dividing by zero.
Color Gradient(const RunGlyph& g, float x, float y) {
    const float u = g.box.width > 0 ? Clamp01((x - g.box.x) / g.box.width) : 0;
    const float v = g.box.height > 0 ? Clamp01((y - g.box.y) / g.box.height) : 0;
    return Color::Lerp(Color::Lerp(g.topLeft, g.topRight, u), Color::Lerp(g.bottomLeft, g.bottomRight, u), v);
}

void DrawGlyph(Layer& layer, const RunGlyph& g) {
    const SDL_Surface* page = g.glyph->page->Surface();
    const int sx = static_cast<int>(g.glyph->source.x), sy = static_cast<int>(g.glyph->source.y);
    const int sw = static_cast<int>(g.glyph->source.width), sh = static_cast<int>(g.glyph->source.height);
    // With four equal corners the blend would give the same colour at each pixel, so it is
    // skipped.
    const bool plain = g.topLeft == g.topRight && g.topLeft == g.bottomLeft && g.topLeft == g.bottomRight;
    for (int j = 0; j < sh; ++j) {
        const int y = g.y + j;
        if (y < 0 || y >= layer.height) continue;
        // Atlas pages are white; the coverage is the alpha byte of RGBA32.
        const auto* row = static_cast<const Uint8*>(page->pixels) + (sy + j) * page->pitch + sx * 4 + 3;
        for (int i = 0; i < sw; ++i) {
            const int x = g.x + i;
            const Uint8 coverage = row[i * 4];
            if (coverage == 0 || x < 0 || x >= layer.width) continue;
            // The half added to x and y samples the gradient at the pixel's centre.
            const Color color = plain ? g.topLeft : Gradient(g, x + 0.5f, y + 0.5f);
            Over(layer.pixels[static_cast<std::size_t>(y) * layer.width + x],
                 Premultiplied(color, coverage / 255.0f));
        }
    }
}

// The share of the pixel span [p, p + 1] inside [from, to].
float Overlap(int p, float from, float to) {
    // For a span from 2.25 to 4.5, pixel 2 gets 0.75, pixel 3 gets 1 and pixel 4 gets 0.5; pixels
    // apart from the span come out negative and are clamped to 0.
    return std::clamp(std::min(p + 1.0f, to) - std::max(static_cast<float>(p), from), 0.0f, 1.0f);
}

// Rounding outwards takes in partly covered edge pixels, and the product of both overlaps gives
// them soft edges. A bar 1.5 high starting at y = 2 fills row 2 and half-covers row 3. The limits
// are also cut to the layer, so the loops need no bounds test.
void DrawBar(Layer& layer, const RunBar& bar) {
    const int x0 = std::max(0, static_cast<int>(std::floor(bar.rect.x)));
    const int x1 = std::min(layer.width, static_cast<int>(std::ceil(bar.rect.x + bar.rect.width)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bar.rect.y)));
    const int y1 = std::min(layer.height, static_cast<int>(std::ceil(bar.rect.y + bar.rect.height)));
    for (int y = y0; y < y1; ++y) {
        const float cy = Overlap(y, bar.rect.y, bar.rect.y + bar.rect.height);
        for (int x = x0; x < x1; ++x) {
            const float coverage = cy * Overlap(x, bar.rect.x, bar.rect.x + bar.rect.width);
            if (coverage > 0)
                Over(layer.pixels[static_cast<std::size_t>(y) * layer.width + x],
                     Premultiplied(bar.color, coverage));
        }
    }
}

// Offsets of a disc of the radius, weighted so fractional radii grow smoothly.
struct Tap {
    int dx, dy;
    float weight;
};
// The weight is 1 up to the radius and falls to 0 over the next pixel. For radius 1.5 the reach is
// 2: a tap at distance 1 weighs 1, one at distance 2 weighs 0.5, and the corner at (2, 2) drops
// out.
std::vector<Tap> Disc(float radius) {
    std::vector<Tap> taps;
    const int reach = static_cast<int>(std::floor(radius + 1));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float weight = std::clamp(radius + 1 - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (weight > 0) taps.push_back({dx, dy, weight});
        }
    }
    return taps;
}

// Grows shapes by radius pixels; outside the layer counts as `outside`.
std::vector<float> Dilate(const std::vector<float>& alpha, int w, int h, float radius, float outside) {
    if (radius <= 0) return alpha;
    // Each pixel visits all the taps, so the cost grows with the square of the radius. The cap of
    // 8 keeps the reach at 9, a window of 19 by 19 at most.
    const auto taps = Disc(std::min(radius, GlyphRun::MaxRadius));
    std::vector<float> out(alpha.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                const float v = sx < 0 || sy < 0 || sx >= w || sy >= h
                                    ? outside
                                    : alpha[static_cast<std::size_t>(sy) * w + sx];
                best = std::max(best, v * t.weight);
            }
            out[static_cast<std::size_t>(y) * w + x] = best;
        }
    }
    return out;
}

// Shrinking a shape is growing its inverse, so this flips the alpha, dilates and flips back.
// Outside counts as 1 in the inverse, meaning empty, so shapes touching the layer's edge shrink
// from that side too.
std::vector<float> Erode(const std::vector<float>& alpha, int w, int h, float radius) {
    std::vector<float> inverse(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) inverse[i] = 1 - alpha[i];
    auto grown = Dilate(inverse, w, h, radius, 1);
    for (float& v : grown) v = 1 - v;
    return grown;
}

// Grows a coloured layer: each pixel takes the strongest neighbour within the radius.
Layer DilateColour(const Layer& in, float radius) {
    const auto taps = Disc(std::min(radius, GlyphRun::MaxRadius));
    Layer out(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            Px best;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
                const Px& p = in.pixels[static_cast<std::size_t>(sy) * in.width + sx];
                // Colour and alpha come from the same neighbour, so gradient colours spread
                // outwards unmixed. On a tie the earlier tap stays.
                if (p.a * t.weight > best.a)
                    best = {p.r * t.weight, p.g * t.weight, p.b * t.weight, p.a * t.weight};
            }
            out.pixels[static_cast<std::size_t>(y) * in.width + x] = best;
        }
    }
    return out;
}

// Scales each pixel's coverage to the new alpha, keeping its colour.
void Reshape(Layer& layer, const std::vector<float>& alpha) {
    for (std::size_t i = 0; i < layer.pixels.size(); ++i) {
        Px& p = layer.pixels[i];
        // The minimum means alpha can fall but not rise here. A pixel at 0.8 with a new alpha of
        // 0.4 is scaled by 0.5 in all four channels, which keeps it premultiplied; an empty pixel
        // skips the division.
        const float k = p.a > 0 ? std::min(alpha[i], p.a) / p.a : 0;
        p = {p.r * k, p.g * k, p.b * k, p.a * k};
    }
}

// Two box passes each way: close enough to a Gaussian for a soft shadow.
void Blur(std::vector<float>& alpha, int w, int h, float radius) {
    // The half-width of the box. A radius of 6 gives r = 4, so each box averages 9 pixels; a
    // radius below 0.75 rounds to 0 and leaves the alpha as it is.
    const int r = static_cast<int>(std::lround(std::min(radius, GlyphRun::MaxRadius) / 1.5f));
    if (r < 1) return;
    std::vector<float> line;
    auto pass = [&](int count, int length, auto at) {
        line.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < count; ++i) {
            // The line is copied first because the results overwrite the values that the running
            // sum still has to subtract.
            for (int k = 0; k < length; ++k) line[k] = at(i, k);
            float sum = 0;
            // Holds the window around pixel 0. Positions off the line add nothing, yet the divisor
            // stays 2 * r + 1, so the blur fades towards the layer's edges.
            for (int k = -r; k <= r; ++k) sum += k >= 0 && k < length ? line[k] : 0;
            for (int k = 0; k < length; ++k) {
                at(i, k) = sum / (2 * r + 1);
                // Slides the window by one pixel, so the cost per pixel does not depend on r. With
                // r = 1, going from pixel 3 to 4 drops pixel 2 and adds pixel 5.
                const int leave = k - r, enter = k + r + 1;
                if (leave >= 0) sum -= line[leave];
                if (enter < length) sum += line[enter];
            }
        }
    };
    for (int round = 0; round < 2; ++round) {
        // Rows first, then columns: the first index picks the line and the second runs along it.
        // The reference return lets one accessor both read and write.
        pass(h, w, [&](int y, int x) -> float& { return alpha[static_cast<std::size_t>(y) * w + x]; });
        pass(w, h, [&](int x, int y) -> float& { return alpha[static_cast<std::size_t>(y) * w + x]; });
    }
}

// The alpha of the layer moved by (dx, dy) pixels, sampled bilinearly.
std::vector<float> Shift(const std::vector<float>& alpha, int w, int h, float dx, float dy) {
    std::vector<float> out(alpha.size());
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : alpha[static_cast<std::size_t>(y) * w + x];
    };
    // floor keeps the fraction within 0 to 1 for negative moves too. For dx = -1.25, ix is -2 and
    // fx is 0.75, so pixel x takes 0.25 of x + 2 and 0.75 of x + 1.
    const int ix = static_cast<int>(std::floor(dx)), iy = static_cast<int>(std::floor(dy));
    const float fx = dx - ix, fy = dy - iy;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x - ix, sy = y - iy;
            const float top = at(sx, sy) * (1 - fx) + at(sx - 1, sy) * fx;
            const float bottom = at(sx, sy - 1) * (1 - fx) + at(sx - 1, sy - 1) * fx;
            out[static_cast<std::size_t>(y) * w + x] = top * (1 - fy) + bottom * fy;
        }
    }
    return out;
}

Layer Flat(const std::vector<float>& alpha, int w, int h, Color color) {
    Layer out(w, h);
    for (std::size_t i = 0; i < alpha.size(); ++i) out.pixels[i] = Premultiplied(color, alpha[i]);
    return out;
}

// Both layers must have the same size, since pixels are paired by index; the result replaces the
// lower one.
void Stack(Layer& under, const Layer& over) {
    for (std::size_t i = 0; i < under.pixels.size(); ++i) {
        const Px top = over.pixels[i];
        Over(under.pixels[i], top);
    }
}

// Clamping before adding the half keeps the sum at 255.5 or less, which truncates to 255 instead
// of wrapping.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

float Unit(float emPixels) {
    return FontMaterial::UnitEm * emPixels;
}

// The face with its material's dilate, outline and underlay.
Layer WithLooks(Layer face, const FontMaterial& m, float unit, float opacity) {
    const int width = face.width, height = face.height;
    // Each step builds on the one before: the outline follows the dilated face, and the shadow
    // follows face and outline together. Opacity is applied to the outline and underlay colours
    // only; the face keeps the alpha its glyph colours came with.
    const float dilate = m.faceDilate * unit / 2;
    if (dilate > 0) face = DilateColour(face, dilate);
    if (dilate < 0) Reshape(face, Erode(face.Alpha(), width, height, -dilate));
    Layer result = face;
    if (m.outlineWidth > 0 && m.outlineColor.a > 0) {
        // Half the outline lies outside the face and half eats into it.
        const float half = m.outlineWidth * unit / 2;
        // Taken before the face is eroded, so the outer and inner edges of the outline are both
        // measured from the same contour.
        const auto alpha = face.Alpha();
        result = Flat(Dilate(alpha, width, height, half, 0), width, height,
                      m.outlineColor.WithAlpha(m.outlineColor.a * opacity));
        Reshape(face, Erode(alpha, width, height, half));
        Stack(result, face);
    }
    if (m.underlay && m.underlayColor.a > 0) {
        auto shadow =
            Shift(result.Alpha(), width, height, m.underlayOffset.x * unit, -m.underlayOffset.y * unit);
        Blur(shadow, width, height, std::max(0.0f, m.underlaySoftness) * unit);
        Layer under = Flat(shadow, width, height, m.underlayColor.WithAlpha(m.underlayColor.a * opacity));
        // The finished text goes over the shadow, so the shadow layer becomes the new bottom and
        // then the result.
        Stack(under, result);
        result = std::move(under);
    }
    return result;
}

}  // namespace

int GlyphRun::Margin(const FontMaterial& m, float emPixels) {
    if (!m.HasLooks()) return 1;
    const float unit = Unit(emPixels);
    // Follows the arithmetic of WithLooks, so a change to how far a look reaches there belongs
    // here too. With a unit of 2 pixels, an outline of 0.6 adds 0.6, an offset of 1 adds 2 and a
    // softness of 0.4 adds 0.8; 3.4 rounds up to 4, and the spare 2 make 6.
    float reach = std::max(0.0f, m.faceDilate) * unit / 2 + std::max(0.0f, m.outlineWidth) * unit / 2;
    if (m.underlay)
        reach += std::max(std::fabs(m.underlayOffset.x), std::fabs(m.underlayOffset.y)) * unit +
                 std::max(0.0f, m.underlaySoftness) * unit;
    return static_cast<int>(std::ceil(std::min(reach, 3 * MaxRadius))) + 2;
}

std::shared_ptr<Texture> GlyphRun::Compose(int width, int height, const std::vector<RunGlyph>& glyphs,
                                           const std::vector<RunBar>& bars, const FontMaterial& m,
                                           float emPixels, float opacity, std::shared_ptr<Texture> reuse) {
    // An empty text still gets a texture of one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    Layer face(width, height);
    for (const RunGlyph& g : glyphs) {
        if (g.glyph) DrawGlyph(face, g);
    }
    // Bars share the face layer with the glyphs, so they get the same dilate, outline and
    // underlay.
    for (const RunBar& bar : bars) DrawBar(face, bar);

    Layer result = m.HasLooks() ? WithLooks(std::move(face), m, Unit(emPixels), opacity) : std::move(face);

    // A reused texture needs no clearing, because the loop below writes each of its pixels.
    std::shared_ptr<Texture> texture = reuse && reuse->Width() == width && reuse->Height() == height
                                           ? std::move(reuse)
                                           : std::make_shared<Texture>(width, height, "text run");
    SDL_Surface* surface = texture->Surface();
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x, row += 4) {
            const Px& p = result.pixels[static_cast<std::size_t>(y) * width + x];
            const float a = std::min(1.0f, p.a);
            // Undoes the premultiplication and scales to bytes in one factor. Red 0.25 at alpha
            // 0.5 gives k = 510 and 127.5, stored as 128; an alpha of 0 writes zeros instead of
            // dividing.
            const float k = a > 0 ? 255 / a : 0;
            row[0] = ToByte(p.r * k);
            row[1] = ToByte(p.g * k);
            row[2] = ToByte(p.b * k);
            row[3] = ToByte(a * 255);
        }
    }
    texture->MarkChanged();
    return texture;
}

}  // namespace engine::render
