#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine::render {

// One rasterised glyph in an atlas page, at an integer pixel size.
struct Glyph {
    std::shared_ptr<Texture> page;
    Rect source;     // in the page, top-left origin
    float left = 0;  // from the pen position to the bitmap's left edge, pixels
    float top = 0;   // from the baseline up to the bitmap's top edge, pixels
};

// One face of a TrueType font (regular or bold). Metrics are exact at any fractional size (read
// at a large reference size and scaled) and work without a display; glyph bitmaps come from
// per-size atlases packed into pages the face's sizes share, so a size with a few glyphs costs a
// few glyphs of pixels rather than a page of its own. A face whose file is missing measures with stand-in metrics and draws nothing.
class Font {
public:
    Font(std::string name, std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    bool IsLoaded() const { return _metrics != nullptr; }

    // All in the units of size (the em size), y up; Descent is negative.
    float Ascent(float size) const { return _ascent * size; }
    float Descent(float size) const { return _descent * size; }
    float LineHeight(float size) const { return _lineHeight * size; }
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t previous, char32_t c, float size) const;
    bool HasGlyph(char32_t c) const;

    // Null for blank glyphs (spaces), or when the face is not loaded. Italic glyphs are the
    // regular outlines slanted by SDL_ttf (TTF_STYLE_ITALIC); they keep the regular advance.
    const Glyph* GetGlyph(char32_t c, int pixelSize, bool italic = false);
    // Pixel sizes are capped: larger text scales a raster of this size up.
    static constexpr int MaxRasterSize = 256;

private:
    struct Atlas {
        int pixelSize = 0;
        bool italic = false;
        std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs;
    };
    Atlas* AtlasFor(int pixelSize, bool italic);
    Glyph* Rasterise(Atlas& atlas, char32_t c);
    // The one open font every size rasters with, set to the atlas's size and style.
    _TTF_Font* RasterFont(const Atlas& atlas);

    std::string _name;
    std::string _path;
    _TTF_Font* _metrics = nullptr;
    float _ascent = 0.76f, _descent = -0.24f, _lineHeight = 1.17f;
    mutable std::unordered_map<char32_t, float> _advances;
    mutable std::unordered_map<std::uint64_t, float> _kerning;
    std::unordered_map<int, std::unique_ptr<Atlas>> _atlases;  // by pixel size, italic ones negative
    // A font opened per size held its own copy of the face's tables, a megabyte or so each.
    _TTF_Font* _raster = nullptr;
    int _rasterSize = 0;
    bool _rasterItalic = false;
    // Shelves of glyph bitmaps, filled in order; a new page when the last is full.
    std::vector<std::shared_ptr<Texture>> _pages;
    int _x = 0, _y = 0, _shelf = 0;
};

}  // namespace engine::render
