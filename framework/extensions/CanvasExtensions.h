#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace framework {

class CanvasExtensions {
public:
    // A world position seen through the camera (the main one when none; world units as pixels
    // without any) as an offset from the canvas's centre, in the canvas's units.
    static engine::Vector2 WorldToCanvas(const engine::ui::Canvas& canvas, engine::Vector3 position,
                                         const engine::render::Camera* camera = nullptr);
};

}  // namespace framework
