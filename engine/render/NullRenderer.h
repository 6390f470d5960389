#pragma once

#include "engine/render/Renderer.h"

namespace engine::render {

// Draws nothing and counts what it was asked to draw; the backend of tests.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : _width(width), _height(height) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(Color) override { CountFrame(); }
    void EndFrame() override {}
    void SetClip(const std::optional<Rect>& clip) override { _clips += clip ? 1 : 0; }
    void DrawRect(const std::shared_ptr<Texture>&, const Rect&, const Rect&, Color) override { CountDraw(2); }
    void DrawTriangles(const std::shared_ptr<Texture>&, const std::vector<Vertex>&,
                       const std::vector<int>& indices) override {
        CountDraw(static_cast<long>(indices.size() / 3));
    }
    SDL_Surface* Capture() override { return nullptr; }

    // How many times a clip rectangle was set.
    long ClipCount() const { return _clips; }

private:
    int _width, _height;
    long _clips = 0;
};

}  // namespace engine::render
