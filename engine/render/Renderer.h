#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine::render {

// Screen pixels with the origin at the bottom-left (y up); uv 0..1 across the texture, top-left origin.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct DrawStats {
    long frames = 0;
    long drawCalls = 0;
    long triangles = 0;
    int frameDrawCalls = 0;  // in the frame begun last
};

// A drawing backend. Everything arrives in screen pixels (y up); a null texture draws flat colour.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // Presents the frame where there is a window.
    virtual void EndFrame() = 0;
    // Later draws are cut to the rectangle; nullopt draws everywhere.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
    // source is in texture pixels (top-left origin); target an axis-aligned screen rectangle.
    virtual void DrawRect(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& target,
                          Color color) = 0;
    virtual void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // The pixels drawn since BeginFrame, as a new RGBA surface the caller frees; null when the
    // backend keeps no pixels.
    virtual SDL_Surface* Capture() = 0;

    // Where the game is drawn in the output (output pixels, y up), the rest painted in the bar
    // colour at each BeginFrame; nullopt: the whole output. Draws and clips are given relative to it.
    void SetViewport(const std::optional<Rect>& area, Color bars) {
        _viewport = area;
        _bars = bars;
    }
    const std::optional<Rect>& Viewport() const { return _viewport; }
    Color BarColor() const { return _bars; }

    const DrawStats& Stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

protected:
    void CountFrame() {
        ++_stats.frames;
        _stats.frameDrawCalls = 0;
    }
    void CountDraw(long triangles) {
        ++_stats.drawCalls;
        ++_stats.frameDrawCalls;
        _stats.triangles += triangles;
    }

private:
    DrawStats _stats;
    std::optional<Rect> _viewport;
    Color _bars;
};

}  // namespace engine::render
