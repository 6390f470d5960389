#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <stdexcept>

namespace engine::render {
namespace {

// Only identifies textures to backend caches, never observable by tests.
std::uint64_t NextTextureId() {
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
        SDL_FreeSurface(surface);
        if (!_surface) throw std::runtime_error("cannot convert texture " + _name + ": " + SDL_GetError());
    }
}

Texture::Texture(int width, int height, std::string name) : _name(std::move(name)), _id(NextTextureId()) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) throw std::runtime_error("cannot create texture " + _name + ": " + SDL_GetError());
    SDL_FillRect(_surface, nullptr, 0);
}

Texture::~Texture() { SDL_FreeSurface(_surface); }

int Texture::Width() const { return _surface->w; }
int Texture::Height() const { return _surface->h; }

}  // namespace engine::render
