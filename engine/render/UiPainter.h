#pragma once

namespace engine::ui {
class UiSystem;
}

namespace engine::render {

class Renderer;

// Draws the UI draw list into a renderer: canvases by sorting order then depth-first, masks as
// clip rectangles, canvas-group alpha applied. It reads the UI and changes none of it.
class UiPainter {
public:
    static void Draw(Renderer& renderer, ui::UiSystem& ui);
};

}  // namespace engine::render
