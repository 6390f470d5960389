#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine::render {

// The SDL2 backend: a resizable window (hardware renderer where there is one, software
// otherwise) or an off-screen surface drawn in software, which needs no display.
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

private:
    SdlRenderer() = default;
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    void DropTextures();

    struct Cached {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unordered_map<std::uint64_t, Cached> _textures;
    bool _videoStarted = false;
};

}  // namespace engine::render
