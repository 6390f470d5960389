#include "engine/render/Shapes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace engine::render {
namespace {

// Fills a white texture whose alpha is the coverage of a signed distance (negative inside).
std::shared_ptr<Texture> Paint(int width, int height, const std::string& name,
                               const std::function<float(float, float)>& distance) {
    auto texture = std::make_shared<Texture>(std::max(1, width), std::max(1, height), name);
    SDL_Surface* surface = texture->Surface();
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            row[x] =
                SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(std::lround(coverage * 255)));
        }
    }
    SDL_UnlockSurface(surface);
    texture->MarkChanged();
    return texture;
}

float RoundedRectDistance(float px, float py, float width, float height, float radius) {
    const float hx = width / 2, hy = height / 2;
    const float qx = std::fabs(px - hx) - (hx - radius);
    const float qy = std::fabs(py - hy) - (hy - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

std::shared_ptr<Sprite> Shapes::RoundedRect(int width, int height, int radius) {
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const std::string name =
        "rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-r" + std::to_string(radius);
    auto texture = Paint(width, height, name, [=](float x, float y) {
        return RoundedRectDistance(x, y, static_cast<float>(width), static_cast<float>(height),
                                   static_cast<float>(radius));
    });
    const auto r = static_cast<float>(radius);
    return std::make_shared<Sprite>(name, texture, Rect{}, SpriteBorder{r, r, r, r});
}

std::shared_ptr<Sprite> Shapes::Circle(int diameter) {
    const std::string name = "circle-" + std::to_string(diameter);
    const float radius = diameter / 2.0f;
    auto texture = Paint(diameter, diameter, name,
                         [=](float x, float y) { return std::hypot(x - radius, y - radius) - radius; });
    return std::make_shared<Sprite>(name, texture);
}

std::shared_ptr<Sprite> Shapes::Ring(int diameter, int thickness) {
    const std::string name = "ring-" + std::to_string(diameter) + "-" + std::to_string(thickness);
    const float radius = diameter / 2.0f;
    const float half = thickness / 2.0f;
    auto texture = Paint(diameter, diameter, name, [=](float x, float y) {
        return std::fabs(std::hypot(x - radius, y - radius) - (radius - half)) - half;
    });
    return std::make_shared<Sprite>(name, texture);
}

}  // namespace engine::render
