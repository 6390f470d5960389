/*
 * Turns image files, ready textures, painter functions and SVG text into sprites, and hands out
 * the pixels to draw. An SVG keeps its text and makes rasters on demand, while a painted sprite
 * makes its texture once and a bitmap has it from the start. Resolve tells these apart by whether
 * the SVG text is empty, so FromSvg sets that text before it returns the sprite. The const draw
 * path fills mutable members without a lock, so calls on one sprite must not overlap across
 * threads.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// The stream reads svg's own buffer, so the text must outlive the call. Closing the stream here is
// needed because the sized loader does not close its source.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// Rounded up so a size that wobbles by a pixel (tweens) reuses its raster.
int RasterStep(float pixels) {
    // Zero and negative sizes become 1, so the result runs from 16 to 4096. For example 100.2
    // becomes 101, then (101 + 15) / 16 = 7 and 7 * 16 = 112; sizes from 97 to 112 share that
    // step.
    const int wanted = std::clamp(static_cast<int>(std::ceil(pixels)), 1, 4096);
    return ((wanted + 15) / 16) * 16;
}

constexpr std::size_t MaxRasters = 4;

// A plain number of pixels ("600" or "600px") of the root element's attribute, or 0.
float RootLength(const std::string& svg, const char* attribute) {
    const std::size_t root = svg.find("<svg");
    const std::size_t end = root == std::string::npos ? root : svg.find('>', root);
    if (end == std::string::npos) return 0;
    const std::string tag = svg.substr(root, end - root);
    // The leading space keeps width from matching inside stroke-width.
    const std::string key = std::string(" ") + attribute + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    const std::size_t from = at + key.size();
    const std::size_t to = tag.find('"', from);
    if (to == std::string::npos) return 0;
    std::string value = tag.substr(from, to - from);
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    // A unit such as em or % leaves a non-digit behind and gives 0, which sends FromSvg to the
    // full parse.
    if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos) return 0;
    return std::strtof(value.c_str(), nullptr);
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, SpriteBorder border)
    : _name(std::move(name)), _texture(std::move(texture)), _rect(rect), _border(border) {
    // With no texture the rect stays as given, which is how FromSvg passes in the document's size.
    if (_texture && (_rect.width <= 0 || _rect.height <= 0)) {
        _rect = {0, 0, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
    }
}

Sprite::Sprite(std::string name, Painter paint, Vector2 size, SpriteBorder border)
    : _name(std::move(name)), _paint(std::move(paint)), _rect{0, 0, size.x, size.y}, _border(border) {}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path, const std::string& name) {
    const std::filesystem::path file(path);
    const std::string spriteName = name.empty() ? file.stem().string() : name;
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (extension == ".svg") {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("cannot open sprite " + path);
            return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return FromSvg(spriteName, text.str());
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("cannot load sprite " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Sprite>(spriteName, std::make_shared<Texture>(surface, spriteName));
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string name, std::string svgText, SpriteBorder border) {
    // A document that states its size in pixels is not drawn until it is shown: drawing it only to
    // learn its size made start-up wait for every month picture.
    const float width = RootLength(svgText, "width");
    const float height = RootLength(svgText, "height");
    if (width > 0 && height > 0) {
        auto sprite = std::make_shared<Sprite>(name, nullptr, Rect{0, 0, width, height}, border);
        sprite->_svg = std::move(svgText);
        return sprite;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    SDL_Surface* natural = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!natural) {
        Log::Error("cannot read SVG sprite " + name + ": " + IMG_GetError());
        return nullptr;
    }
    // Only the size is kept: most documents are drawn at another size or not at all, and a
    // full-size raster of each would stay resident.
    const Rect size{0, 0, static_cast<float>(natural->w), static_cast<float>(natural->h)};
    SDL_FreeSurface(natural);
    auto sprite = std::make_shared<Sprite>(name, nullptr, size, border);
    sprite->_svg = std::move(svgText);
    return sprite;
}

std::pair<std::shared_ptr<Texture>, Rect> Sprite::Resolve(Vector2 pixelSize) const {
    if (_svg.empty()) {
        if (_paint) {
            _texture = _paint();
            // Dropping the painter makes this branch run once and frees whatever it captured.
            _paint = nullptr;
        }
        return {_texture, _rect};
    }
    const std::pair<int, int> key{RasterStep(pixelSize.x), RasterStep(pixelSize.y)};
    auto found = _rasters.find(key);
    if (found == _rasters.end()) {
        SDL_Surface* surface = RasteriseSvg(_svg, key.first, key.second);
        if (!surface) {
            Log::Error("cannot rasterise SVG sprite " + _name + ": " + IMG_GetError());
            // Nothing is cached on failure, so the next call tries again.
            return {nullptr, {}};
        }
        // Making room before inserting caps the map at four; a caller still holding the dropped
        // texture keeps it alive.
        if (_rasters.size() >= MaxRasters) _rasters.erase(_rasters.begin());
        found = _rasters.emplace(key, std::make_shared<Texture>(surface, _name)).first;
    }
    const auto& texture = found->second;
    return {texture, Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}};
}

// Scales by the raster's real size rather than by pixelSize, as the rounding in RasterStep can
// make them differ: a left border of 10 on a document 100 wide becomes 20.8 on a raster 208 wide.
// If rasterising fails, Resolve's empty rect gives zero borders.
SpriteBorder Sprite::BorderAt(Vector2 pixelSize) const {
    if (_svg.empty() || _rect.width <= 0 || _rect.height <= 0) return _border;
    const auto [texture, rect] = Resolve(pixelSize);
    const float sx = rect.width / _rect.width, sy = rect.height / _rect.height;
    return {_border.left * sx, _border.bottom * sy, _border.right * sx, _border.top * sy};
}

}  // namespace engine::render
