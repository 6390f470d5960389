#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_videoStarted = true;
    r->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->_window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->_renderer) {
        Log::Warning(std::string("no hardware renderer (") + SDL_GetError() + "); drawing in software");
        r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->_renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->ResizeOffscreen(width, height);
    if (!r->_renderer) return nullptr;
    return r;
}

void SdlRenderer::ResizeOffscreen(int width, int height) {
    if (_window) return;
    DropTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Log::Error(std::string("cannot create an off-screen surface: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    DropTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::DropTextures() {
    for (auto& [id, cached] : _textures) SDL_DestroyTexture(cached.texture);
    _textures.clear();
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    CountFrame();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(_renderer);
}

void SdlRenderer::EndFrame() {
    if (_window) SDL_RenderPresent(_renderer);
    // Textures whose pixels are gone are of no more use.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const int height = Height();
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    const int top = static_cast<int>(std::floor(height - (clip->y + clip->height)));
    const int bottom = static_cast<int>(std::ceil(height - clip->y));
    // An empty SDL clip rectangle means "no clip": keep one pixel off screen instead.
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

SDL_Texture* SdlRenderer::Upload(const std::shared_ptr<Texture>& texture) {
    auto found = _textures.find(texture->Id());
    if (found != _textures.end() && found->second.version == texture->Version()) return found->second.texture;
    if (found != _textures.end()) {
        SDL_UpdateTexture(found->second.texture, nullptr, texture->Surface()->pixels,
                          texture->Surface()->pitch);
        found->second.version = texture->Version();
        return found->second.texture;
    }
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(_renderer, texture->Surface());
    if (!uploaded) {
        Log::Error("cannot upload texture " + texture->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    _textures[texture->Id()] = {texture, uploaded, texture->Version()};
    return uploaded;
}

void SdlRenderer::DrawRect(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& target,
                           Color color) {
    CountDraw(2);
    const float height = static_cast<float>(Height());
    const SDL_FRect dst{target.x, height - (target.y + target.height), target.width, target.height};
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        // An opaque fill needs no blending: a plain fill is far cheaper in software.
        const bool opaque = Byte(color.a) == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(_renderer, &dst);
        if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* sdl = Upload(texture);
    if (!sdl) return;
    SDL_SetTextureColorMod(sdl, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(sdl, Byte(color.a));
    const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.width))),
                       std::max(1, static_cast<int>(std::lround(source.height)))};
    SDL_RenderCopyF(_renderer, sdl, &src, &dst);
}

void SdlRenderer::DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    CountDraw(static_cast<long>(indices.size() / 3));
    SDL_Texture* sdl = texture ? Upload(texture) : nullptr;
    if (texture && !sdl) return;
    if (sdl) {
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
    }
    const float height = static_cast<float>(Height());
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        out.push_back({{v.position.x, height - v.position.y},
                       {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                       {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(_renderer, sdl, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Surface* SdlRenderer::Capture() {
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return nullptr;
    SDL_RenderFlush(_renderer);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

}  // namespace engine::render
