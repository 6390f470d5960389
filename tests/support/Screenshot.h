#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace test_support {

struct Pixel {
    int r, g, b;
};

// A screenshot of the screen, written under the build folder to be looked at, then read back.
class Shot {
public:
    // Written as <build>/screenshots/<name>.png, replacing the last run's file.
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

    // Taken, written and read back; the size and pixels need it.
    bool Ok() const { return _image != nullptr; }
    const std::string& Path() const { return _path; }
    int Width() const { return _image->w; }
    int Height() const { return _image->h; }
    // y counts up from the bottom, as the canvas does.
    Pixel At(int x, int yUp) const { return AtTop(x, _image->h - 1 - yUp); }
    Pixel At(engine::Vector2 at) const { return At(static_cast<int>(at.x), static_cast<int>(at.y)); }
    // y counts down from the top, as the image stores it.
    Pixel AtTop(int x, int yDown) const {
        const auto* p = static_cast<const Uint8*>(_image->pixels) + yDown * _image->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    std::string _path;
    SDL_Surface* _image = nullptr;
};

// Each channel within tolerance of the colour's, on the 0..255 scale; antialiasing and blending
// keep a rendered colour from matching exactly.
inline bool Near(Pixel pixel, engine::Color colour, int tolerance = 12) {
    const auto close = [tolerance](int a, float b) { return std::abs(a - b * 255) < tolerance; };
    return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
}

// The object's centre on the screen, in canvas units with y up.
inline engine::Vector2 Centre(const engine::GameObject& object) {
    return engine::automation::UiQuery::ScreenRect(object).Center();
}

}  // namespace test_support
