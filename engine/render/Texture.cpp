/*
 * Owns one RGBA32 surface per texture and gives each a process-wide id. Both constructors either
 * end with a valid surface or throw, so the other methods use it unchecked. IsSolidWhite scans the
 * pixels once per region and remembers the answer until MarkChanged clears it, so code that writes
 * to the surface must call that afterwards.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine::render {
namespace {

// Only identifies textures to backend caches, never observable by tests.
std::uint64_t NextTextureId() {
    // Ids start at 1, and the atomic counter keeps them distinct across threads.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : _name(std::move(name)), _id(NextTextureId()) {
    if (!surface) throw std::invalid_argument("Texture needs a surface: " + _name);
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        _surface = surface;
    } else {
        _surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is released before the check, so it is not leaked when conversion fails.
        SDL_FreeSurface(surface);
        if (!_surface) throw std::runtime_error("cannot convert texture " + _name + ": " + SDL_GetError());
    }
}

Texture::Texture(int width, int height, std::string name) : _name(std::move(name)), _id(NextTextureId()) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) throw std::runtime_error("cannot create texture " + _name + ": " + SDL_GetError());
    SDL_FillRect(_surface, nullptr, 0);
}

Texture::~Texture() {
    SDL_FreeSurface(_surface);
}

// Edges widen to whole pixels and are then clamped to the surface: x 1.5 with width 2 covers
// columns 1 to 3. An empty area counts as not solid.
bool Texture::IsSolidWhite(const Rect& region) const {
    const int x0 = std::max(0, static_cast<int>(std::floor(region.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(region.y)));
    const int x1 = std::min(_surface->w, static_cast<int>(std::ceil(region.x + region.width)));
    const int y1 = std::min(_surface->h, static_cast<int>(std::ceil(region.y + region.height)));
    // The key uses the clamped edges, so regions covering the same pixels share one answer.
    const auto key = std::make_tuple(x0, y0, x1, y1);
    if (auto found = _solid.find(key); found != _solid.end()) return found->second;
    bool solid = x1 > x0 && y1 > y0;
    SDL_LockSurface(_surface);
    for (int y = y0; y < y1 && solid; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_surface->pixels) +
                                                          y * _surface->pitch);
        for (int x = x0; x < x1 && solid; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], _surface->format, &r, &g, &b, &a);
            solid = r == 255 && g == 255 && b == 255 && a == 255;
        }
    }
    SDL_UnlockSurface(_surface);
    _solid[key] = solid;
    return solid;
}

int Texture::Width() const {
    return _surface->w;
}
int Texture::Height() const {
    return _surface->h;
}

}  // namespace engine::render
