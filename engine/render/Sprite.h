#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a texture that images draw; a texture painted by code when it is first drawn; or
// an SVG document rasterised at the size it is drawn at. Sprites are shared and never change
// once made (their raster cache aside).
class Sprite {
public:
    using Painter = std::function<std::shared_ptr<Texture>()>;

    // rect is in texture pixels, origin top-left; an empty rect means the whole texture.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect = {}, SpriteBorder border = {});
    // The whole of a texture of `size` that `paint` makes on the first Resolve: a sprite that is
    // never shown (a popup not opened yet) costs no pixels.
    Sprite(std::string name, Painter paint, Vector2 size, SpriteBorder border = {});

    // PNG (or anything SDL2_image reads) or SVG by extension. Null and an error logged on failure.
    static std::shared_ptr<Sprite> LoadFile(const std::string& path, const std::string& name = {});
    // An SVG document kept as text and rasterised on demand; null when it does not parse.
    static std::shared_ptr<Sprite> FromSvg(std::string name, std::string svgText, SpriteBorder border = {});

    const std::string& Name() const { return _name; }
    // Size in texture pixels (an SVG's own size); one pixel is one canvas unit.
    Vector2 Size() const { return {_rect.width, _rect.height}; }
    float Aspect() const { return _rect.height > 0 ? _rect.width / _rect.height : 1.0f; }
    const SpriteBorder& Border() const { return _border; }
    bool IsVector() const { return !_svg.empty(); }

    // The pixels to draw at about pixelSize on screen: the texture and the region in it (top-left
    // origin). A bitmap sprite ignores the size; an SVG is rasterised to it (cached, rounded up).
    std::pair<std::shared_ptr<Texture>, Rect> Resolve(Vector2 pixelSize) const;
    // Border in the pixels of a texture Resolve returned for that size.
    SpriteBorder BorderAt(Vector2 pixelSize) const;
    // Rasters of an SVG held for the sizes drawn lately (none until it is first drawn).
    std::size_t RasterCount() const { return _rasters.size(); }

private:
    std::string _name;
    mutable std::shared_ptr<Texture> _texture;
    mutable Painter _paint;
    Rect _rect;
    SpriteBorder _border;
    std::string _svg;
    mutable std::map<std::pair<int, int>, std::shared_ptr<Texture>> _rasters;
};

}  // namespace engine::render
