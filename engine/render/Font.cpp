/*
 * Measures text and rasterises glyphs through two SDL_ttf handles on the same file. The metrics
 * handle stays at one large size, and its values are divided down to fractions of the em and
 * cached. The raster handle is switched between sizes and styles as glyphs are asked for. GetGlyph
 * finds the atlas for a size and style, and on a miss Rasterise draws the glyph, crops it and
 * packs it into a page shared by all atlases of the face. SDL_ttf must be running from
 * construction until destruction.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine::render {
namespace {

// Measurements are taken at this size and divided by it: an advance of 128 is stored as 0.5, which
// gives 10 at size 20.
constexpr int ReferenceSize = 256;
// Large enough for the largest raster size's glyphs; small enough that a part-filled page wastes little.
constexpr int PageSize = 512;
// Empty pixels kept between neighbouring glyphs and along the page edges, so that filtered
// sampling does not pick up a neighbour.
constexpr int Padding = 1;

}  // namespace

// An empty path or a file that fails to open leaves _metrics null, and the default ascent, descent
// and line height stay in use.
Font::Font(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {
    if (_path.empty()) return;
    _metrics = TTF_OpenFont(_path.c_str(), ReferenceSize);
    if (!_metrics) return;
    // Hinting would fit outlines to the pixel grid of the reference size, and that rounding would
    // then be scaled into every other size.
    TTF_SetFontHinting(_metrics, TTF_HINTING_NONE);
    _ascent = static_cast<float>(TTF_FontAscent(_metrics)) / ReferenceSize;
    _descent = static_cast<float>(TTF_FontDescent(_metrics)) / ReferenceSize;
    _lineHeight = static_cast<float>(TTF_FontLineSkip(_metrics)) / ReferenceSize;
}

Font::~Font() {
    if (_raster) TTF_CloseFont(_raster);
    if (_metrics) TTF_CloseFont(_metrics);
}

float Font::Advance(char32_t c, float size) const {
    if (!_metrics) return (c == U' ' ? 0.32f : 0.6f) * size;
    auto found = _advances.find(c);
    if (found == _advances.end()) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // A failed lookup is cached as zero width, so the character takes no room and is not
        // looked up again.
        if (TTF_GlyphMetrics32(_metrics, c, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        found = _advances.emplace(c, static_cast<float>(advance) / ReferenceSize).first;
    }
    return found->second * size;
}

float Font::Kerning(char32_t previous, char32_t c, float size) const {
    if (!_metrics || previous == 0) return 0;
    // The previous character fills the high 32 bits and the current one the low 32, so "AV" and
    // "VA" have separate entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | c;
    auto found = _kerning.find(key);
    if (found == _kerning.end()) {
        const int kern = TTF_GetFontKerningSizeGlyphs32(_metrics, previous, c);
        found = _kerning.emplace(key, static_cast<float>(kern) / ReferenceSize).first;
    }
    return found->second * size;
}

bool Font::HasGlyph(char32_t c) const {
    return _metrics && TTF_GlyphIsProvided32(_metrics, c) != 0;
}

Font::Atlas* Font::AtlasFor(int pixelSize, bool italic) {
    // Size 24 is stored under 24 when upright and -24 when italic. This relies on sizes of at
    // least 1, which GetGlyph's clamp ensures.
    const int key = italic ? -pixelSize : pixelSize;
    auto found = _atlases.find(key);
    if (found != _atlases.end()) return found->second.get();
    auto atlas = std::make_unique<Atlas>();
    atlas->pixelSize = pixelSize;
    atlas->italic = italic;
    // The font is tried before the atlas is stored, so a failure leaves no entry behind and the
    // next request tries again.
    if (!RasterFont(*atlas)) return nullptr;
    return _atlases.emplace(key, std::move(atlas)).first->second.get();
}

// Since all atlases share this handle, its size and style are whatever the last caller needed.
// Call this before drawing or measuring with it; _rasterSize and _rasterItalic record the current
// state so that unchanged settings are not applied again.
_TTF_Font* Font::RasterFont(const Atlas& atlas) {
    if (!_raster) {
        _raster = TTF_OpenFont(_path.c_str(), atlas.pixelSize);
        if (!_raster) return nullptr;
        TTF_SetFontHinting(_raster, TTF_HINTING_LIGHT);
        _rasterSize = atlas.pixelSize;
    }
    if (_rasterSize != atlas.pixelSize) {
        if (TTF_SetFontSize(_raster, atlas.pixelSize) != 0) return nullptr;
        _rasterSize = atlas.pixelSize;
    }
    if (_rasterItalic != atlas.italic) {
        TTF_SetFontStyle(_raster, atlas.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
        _rasterItalic = atlas.italic;
    }
    return _raster;
}

// The returned pointer stays valid until the font is destroyed, because each glyph is held by its
// own unique_ptr and atlas entries are not removed.
const Glyph* Font::GetGlyph(char32_t c, int pixelSize, bool italic) {
    if (!_metrics || c == U' ' || c == U'\t' || c == 0xA0) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, MaxRasterSize);
    Atlas* atlas = AtlasFor(pixelSize, italic);
    if (!atlas) return nullptr;
    auto found = atlas->glyphs.find(c);
    if (found != atlas->glyphs.end()) return found->second.get();
    return Rasterise(*atlas, c);
}

Glyph* Font::Rasterise(Atlas& atlas, char32_t c) {
    std::unique_ptr<Glyph> glyph;
    _TTF_Font* font = RasterFont(atlas);
    if (!font) return nullptr;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (surface) {
        // Crop to the inked pixels: less atlas space and fewer pixels to blend.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
                if (a == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        SDL_UnlockSurface(surface);
        // A bitmap without ink leaves x1 and y1 at -1, so it takes no page space and the glyph
        // stays null.
        if (x1 >= x0 && y1 >= y0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (w + 2 * Padding <= PageSize && h + 2 * Padding <= PageSize) {
                // Starts a new shelf when the row is full: with _x at 500, a glyph 20 wide needs
                // 521 of 512 pixels. If _y is 1 and the tallest glyph on the shelf is 30, the next
                // shelf begins at 32.
                if (_pages.empty() || _x + w + Padding > PageSize) {
                    _x = Padding;
                    _y += _shelf + Padding;
                    _shelf = 0;
                }
                // Checked after the shelf step, because moving down may run past the page bottom.
                // Earlier pages are not filled any further, but they stay alive for the glyphs on
                // them.
                if (_pages.empty() || _y + h + Padding > PageSize) {
                    _pages.push_back(std::make_shared<Texture>(PageSize, PageSize,
                                                               _name + "-" + std::to_string(_pages.size())));
                    _x = Padding;
                    _y = Padding;
                    _shelf = 0;
                }
                auto& page = _pages.back();
                SDL_Rect from{x0, y0, w, h};
                SDL_Rect to{_x, _y, w, h};
                // Copies colour and alpha as they are instead of blending them with the page's
                // pixels.
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(surface, &from, page->Surface(), &to);
                page->MarkChanged();
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance);
                glyph = std::make_unique<Glyph>();
                glyph->page = page;
                glyph->source = {static_cast<float>(_x), static_cast<float>(_y),
                                 static_cast<float>(w), static_cast<float>(h)};
                // The bitmap begins at the pen, or left of it when minx is negative, and x0
                // columns were cropped: minx -2 with x0 0 gives -2, minx 3 with x0 3 gives 3.
                glyph->left = static_cast<float>(std::min(0, minx) + x0);
                // Row 0 of the bitmap lies one ascent above the baseline, so an ascent of 20 with
                // 6 rows cropped gives 14.
                glyph->top = static_cast<float>(TTF_FontAscent(font) - y0);
                _x += w + Padding;
                _shelf = std::max(_shelf, h);
            }
        }
        SDL_FreeSurface(surface);
    }
    Glyph* result = glyph.get();
    // Null results are stored too, so a character that is blank, cannot be drawn or exceeds a page
    // is not rasterised again on each request.
    atlas.glyphs.emplace(c, std::move(glyph));
    return result;
}

}  // namespace engine::render
