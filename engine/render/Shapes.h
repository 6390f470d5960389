#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine::render {

// White sprites drawn by code, tinted by the image that shows them, so a widget looks finished
// without art files. Edges are anti-aliased. Each is painted when it is first drawn.
class Shapes {
public:
    // A rounded rectangle whose 9-slice borders are the corner radius, so it stretches cleanly.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius);
    static std::shared_ptr<Sprite> Circle(int diameter);
    // A ring: a circle with its middle cut out.
    static std::shared_ptr<Sprite> Ring(int diameter, int thickness);
};

}  // namespace engine::render
