#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"

namespace test_support {

struct Pixel {
    int r, g, b;
};

// A screenshot of the screen, written under the build folder to be looked at, then read back.
class Shot {
public:
    explicit Shot(const std::string& name)
        : _path(std::string(QUADRELLE_BINARY_DIR) + "/screenshots/" + name + ".png") {
        std::filesystem::create_directories(std::filesystem::path(_path).parent_path());
        std::filesystem::remove(_path);
        if (!engine::render::RenderSystem::Current().Screenshot(_path)) return;
        if (SDL_Surface* loaded = IMG_Load(_path.c_str())) {
            _image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (_image) SDL_FreeSurface(_image);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Ok() const { return _image != nullptr; }
    const std::string& Path() const { return _path; }
    // y counts up from the bottom, as the canvas does.
    Pixel At(int x, int yUp) const {
        const auto* p =
            static_cast<const Uint8*>(_image->pixels) + (_image->h - 1 - yUp) * _image->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    std::string _path;
    SDL_Surface* _image = nullptr;
};

}  // namespace test_support
