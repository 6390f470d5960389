#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;
struct SDL_Vertex;

namespace engine::render {

// The SDL2 backend: a resizable window (hardware renderer where there is one; SDL's software
// renderer otherwise, or where the GL itself draws on the processor) or an off-screen surface
// drawn in software, which needs no display.
// Software drawing is tuned for the UI: flat fills are written straight into the off-screen
// surface, and tinted textures are drawn from tinted copies, so SDL blends them on its fast
// path instead of modulating every pixel.
class SdlRenderer final : public Renderer {
public:
    // Null with an error logged when no window can be opened (no display, for instance).
    static std::unique_ptr<SdlRenderer> CreateWindow(const std::string& title, int width, int height);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void SetClip(const std::optional<Rect>& clip) override;
    void DrawRect(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& target,
                  Color color) override;
    void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    SDL_Surface* Capture() override;

    SDL_Window* Window() const { return _window; }
    bool IsOffscreen() const { return _surface != nullptr; }
    // The off-screen size can change; a window follows its own size.
    void ResizeOffscreen(int width, int height);

    // Textures up to this many pixels get tinted copies in software; larger ones are modulated.
    static constexpr int MaxTintedPixels = 256 * 256;
    // The renderer's own copies of textures (tinted ones included) it holds now.
    std::size_t TextureCopies() const { return _textures.size(); }

private:
    SdlRenderer() = default;
    bool OpenWindow(const std::string& title, int width, int height);
    // Known before a GL is loaded: the GL would rasterise on the processor.
    static bool GlDrawsOnTheProcessor(SDL_Window* window);
    // Known once it runs: the renderer is GL, and that GL rasterises on the processor.
    static bool RendererDrawsOnTheProcessor(SDL_Renderer* renderer);
    // The backend copy of a texture, tinted by colour (packed RGBA bytes; white opaque: none).
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture, std::uint32_t tint);
    void DropTextures();
    // A y-up screen rectangle as whole pixels (top-left origin), edges rounded so that
    // neighbouring pieces of one image meet without gaps; false when nothing of it is visible.
    bool ToPixels(const Rect& target, SDL_Rect& out) const;
    // A rectangle given relative to the viewport, in output pixels (still y up).
    Rect Place(const Rect& r) const;
    // The viewport in whole output pixels (top-left origin): all of the output without one.
    SDL_Rect AreaPixels() const;
    // Fills within bounds and the clip (when clipped).
    void FillSurface(const SDL_Rect& rect, std::uint32_t rgba, const SDL_Rect& bounds, bool clipped);

    struct Cached {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        long lastFrame = 0;
    };
    struct Key {
        std::uint64_t id;
        std::uint32_t tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.id * 31 + k.tint); }
    };
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unordered_map<Key, Cached, KeyHash> _textures;
    std::optional<Rect> _clip;          // y-up screen pixels, as given
    std::vector<SDL_Vertex> _vertices;  // reused by every triangle draw
    bool _software = false;
    bool _videoStarted = false;
};

}  // namespace engine::render
