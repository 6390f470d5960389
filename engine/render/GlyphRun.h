#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/Texture.h"

namespace engine::render {

// One glyph of a run: its bitmap's top-left corner in run pixels (y down), and the colours at
// the corners of its character box (a plain colour has all four the same).
struct RunGlyph {
    const Glyph* glyph = nullptr;
    int x = 0, y = 0;
    Rect box;  // run pixels, y down: the character's cell, which a gradient spans
    Color topLeft, topRight, bottomLeft, bottomRight;
};

// A flat bar of a run (underline, strikethrough), in run pixels, y down.
struct RunBar {
    Rect rect;
    Color color;
};

// Composes the glyphs of a laid-out text into one texture, with the looks of its material, so
// the text draws as a single image: one blend per pixel instead of one draw per glyph, and
// outlines and shadows cost nothing after the first frame.
class GlyphRun {
public:
    // Pixels the looks reach beyond the glyphs, for a font size of emPixels.
    static int Margin(const FontMaterial& material, float emPixels);
    // The glyphs in order (later ones over earlier ones), then the bars, in a width x height
    // texture; reuse is filled again instead of making a new texture when it has that size.
    // Outline and underlay colours are scaled by opacity (the text's alpha).
    static std::shared_ptr<Texture> Compose(int width, int height, const std::vector<RunGlyph>& glyphs,
                                            const std::vector<RunBar>& bars, const FontMaterial& material,
                                            float emPixels, float opacity, std::shared_ptr<Texture> reuse);

    // Radii are capped so a material made for small text stays cheap on large text.
    static constexpr float MaxRadius = 8;
};

}  // namespace engine::render
