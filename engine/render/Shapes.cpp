#include "engine/render/Shapes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace engine::render {
namespace {

// Shapes of one size are painted once and their pixels shared while any sprite holds them; the
// map only remembers, it keeps nothing alive.
std::map<std::string, std::weak_ptr<Texture>>& Painted() {
    static std::map<std::string, std::weak_ptr<Texture>> painted;
    return painted;
}

// A white texture whose alpha is the coverage of a signed distance (negative inside). Every
// shape here is symmetric about both middle lines: one quarter is measured and mirrored.
template <typename Distance>
std::shared_ptr<Texture> Paint(int width, int height, const std::string& name, Distance distance) {
    auto& painted = Painted();
    if (auto found = painted.find(name); found != painted.end()) {
        if (auto texture = found->second.lock()) return texture;
    }
    std::erase_if(painted, [](const auto& entry) { return entry.second.expired(); });
    auto texture = std::make_shared<Texture>(std::max(1, width), std::max(1, height), name);
    SDL_Surface* surface = texture->Surface();
    SDL_LockSurface(surface);
    const int w = surface->w, h = surface->h;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    auto put = [&](int x, int y, Uint8 alpha) {
        Uint8* p = pixels + y * surface->pitch + x * 4;  // RGBA bytes
        p[0] = p[1] = p[2] = 255;
        p[3] = alpha;
    };
    for (int y = 0; y < (h + 1) / 2; ++y) {
        for (int x = 0; x < (w + 1) / 2; ++x) {
            const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            // Most pixels are wholly in or out; only the edge needs rounding (a library call).
            const Uint8 alpha = coverage >= 1   ? Uint8{255}
                                : coverage <= 0 ? Uint8{0}
                                                : static_cast<Uint8>(std::lround(coverage * 255));
            put(x, y, alpha);
            put(w - 1 - x, y, alpha);
            put(x, h - 1 - y, alpha);
            put(w - 1 - x, h - 1 - y, alpha);
        }
    }
    SDL_UnlockSurface(surface);
    texture->MarkChanged();
    painted[name] = texture;
    return texture;
}

// The texture Paint makes is never empty.
Vector2 PaintedSize(int width, int height) {
    return {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

float RoundedRectDistance(float px, float py, float width, float height, float radius) {
    const float hx = width / 2, hy = height / 2;
    const float qx = std::fabs(px - hx) - (hx - radius);
    const float qy = std::fabs(py - hy) - (hy - radius);
    // Only the corners need a square root.
    if (qx <= 0 || qy <= 0) return std::max(qx, qy) - radius;
    return std::sqrt(qx * qx + qy * qy) - radius;
}

float CircleDistance(float px, float py, float radius) {
    const float dx = px - radius, dy = py - radius;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

}  // namespace

std::shared_ptr<Sprite> Shapes::RoundedRect(int width, int height, int radius) {
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const std::string name =
        "rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-r" + std::to_string(radius);
    const auto r = static_cast<float>(radius);
    return std::make_shared<Sprite>(
        name,
        [=] {
            return Paint(width, height, name, [=](float x, float y) {
                return RoundedRectDistance(x, y, static_cast<float>(width), static_cast<float>(height),
                                           static_cast<float>(radius));
            });
        },
        PaintedSize(width, height), SpriteBorder{r, r, r, r});
}

std::shared_ptr<Sprite> Shapes::Circle(int diameter) {
    const std::string name = "circle-" + std::to_string(diameter);
    const float radius = diameter / 2.0f;
    return std::make_shared<Sprite>(
        name,
        [=] { return Paint(diameter, diameter, name, [=](float x, float y) { return CircleDistance(x, y, radius); }); },
        PaintedSize(diameter, diameter));
}

std::shared_ptr<Sprite> Shapes::Ring(int diameter, int thickness) {
    const std::string name = "ring-" + std::to_string(diameter) + "-" + std::to_string(thickness);
    const float radius = diameter / 2.0f;
    const float half = thickness / 2.0f;
    return std::make_shared<Sprite>(
        name,
        [=] {
            return Paint(diameter, diameter, name, [=](float x, float y) {
                return std::fabs(CircleDistance(x, y, radius) + radius - (radius - half)) - half;
            });
        },
        PaintedSize(diameter, diameter));
}

}  // namespace engine::render
