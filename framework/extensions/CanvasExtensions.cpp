/*
 * Projects a world position to viewport fractions, where 0 to 1 spans the view, then stretches
 * them over the canvas rectangle and moves the origin to its centre.
 */
#include "framework/extensions/CanvasExtensions.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/RectTransformExtension.h"

namespace framework {

engine::Vector2 CanvasExtensions::WorldToCanvas(const engine::ui::Canvas& canvas, engine::Vector3 position,
                                                const engine::render::Camera* camera) {
    if (!camera) camera = RectTransformExtension::Camera();
    const engine::Vector2 viewport =
        camera ? camera->WorldToViewportPoint(position).XY()
               : engine::Vector2{position.x / static_cast<float>(engine::render::Screen::Width()),
                                 position.y / static_cast<float>(engine::render::Screen::Height())};
    const engine::Vector2 size = canvas.Transform().GetRect().Size();
    // On a canvas 800 units wide, viewport x 0.75 gives 600 - 400 = 200, right of centre; 0.5
    // gives 0. Positions outside the view are not clamped and land beyond the canvas edges.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

}  // namespace framework
