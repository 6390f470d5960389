#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace framework {

class CanvasExtensions {
public:
    // A world position as an offset from the canvas's centre, in the canvas's units.
    static engine::Vector2 WorldToCanvas(const engine::ui::Canvas& canvas, engine::Vector3 position);
};

}  // namespace framework
