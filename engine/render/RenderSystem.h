#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/EngineSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
class Engine;
}

namespace engine::render {

class Camera;

// Draws the UI into the backend it was given (none: nothing is drawn), in the render phase of a
// frame where something visible changed since the last frame drawn: the UI's look (layout,
// graphics, texts, transforms, group alpha, particles), the game area or bar colour, or a
// redraw asked for (a window exposed). A hidden window draws nothing. It also takes screenshots:
// from the backend when it keeps pixels, else from an off-screen surface made for the shot.
class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine&) {}

    static RenderSystem& Current();

    void OnPhase(FramePhase phase) override;

    void SetRenderer(std::unique_ptr<Renderer> renderer) { _renderer = std::move(renderer); }
    Renderer* GetRenderer() const { return _renderer.get(); }
    Color ClearColor() const { return _clear; }
    void SetClearColor(Color color);
    // Beside the game area of a window wider than the game allows.
    Color BarColor() const { return _bars; }
    void SetBarColor(Color color);
    // The next render phase draws even when nothing changed (the window lost its pixels).
    void RequestRedraw() { _redraw = true; }
    // While hidden (minimised, covered away) nothing is drawn; showing again redraws.
    void SetVisible(bool visible);
    bool Visible() const { return _visible; }

    // Draws the current UI once into renderer.
    void DrawFrame(Renderer& renderer);
    // Draws the current UI and writes it as a PNG; false (and an error logged) on failure.
    bool Screenshot(const std::string& path);

    // Cameras in the order they were enabled; Camera::Main reads the first live main one.
    Camera* MainCamera() const;
    void Register(Camera& camera);
    void Unregister(Camera& camera);

private:
    mutable std::vector<Ref<Camera>> _cameras;
    std::unique_ptr<Renderer> _renderer;
    Color _clear{0.08f, 0.09f, 0.12f, 1};
    Color _bars{0, 0, 0, 1};
    bool _redraw = true;
    bool _visible = true;
    unsigned long _drawnLook = 0;  // the UI's look version last drawn
    Rect _drawnArea;               // the game area last drawn
};

}  // namespace engine::render
