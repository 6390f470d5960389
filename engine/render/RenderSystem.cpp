/*
 * Decides in the render phase whether a new frame is needed and, if so, has the UI painted through
 * the backend and presented. The colour and visibility setters raise _redraw, while DrawFrame
 * records the look and area it drew, which OnPhase compares with the present ones. Screenshots go
 * through the same DrawFrame, but the pixels are read back instead of presented. A separate list
 * of camera references answers which camera is the main one.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

RenderSystem& RenderSystem::Current() {
    return Engine::Current().GetSystem<RenderSystem>();
}

Camera* RenderSystem::MainCamera() const {
    // Empty references go first, so the loop can use Get() without a null check. The list is
    // mutable because this const lookup tidies it.
    std::erase_if(_cameras, [](const Ref<Camera>& c) { return !c; });
    for (const auto& ref : _cameras) {
        if (Camera* c = ref.Get(); c->IsMain() && c->IsActiveAndEnabled() && !c->IsPendingDestroy()) return c;
    }
    return nullptr;
}

void RenderSystem::Register(Camera& camera) {
    // Removing it first keeps a camera from being listed twice; one registered again moves to the
    // end, behind the others in MainCamera.
    Unregister(camera);
    _cameras.emplace_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
    std::erase_if(_cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

void RenderSystem::SetClearColor(Color color) {
    if (color != _clear) _redraw = true;
    _clear = color;
}

void RenderSystem::SetBarColor(Color color) {
    if (color != _bars) _redraw = true;
    _bars = color;
}

void RenderSystem::SetVisible(bool visible) {
    if (visible && !_visible) _redraw = true;
    _visible = visible;
}

void RenderSystem::OnPhase(FramePhase phase) {
    // A redraw asked for while hidden is kept, since this return comes before _redraw is cleared.
    if (phase != FramePhase::Render || !_renderer || !_visible) return;
    ui::UiSystem& ui = ui::UiSystem::Current();
    const unsigned long look = ui.LookVersion();
    if (!_redraw && look == _drawnLook && Screen::GameArea() == _drawnArea) return;
    DrawFrame(*_renderer);
    _renderer->EndFrame();
    _redraw = false;
}

void RenderSystem::DrawFrame(Renderer& renderer) {
    ui::UiSystem& ui = ui::UiSystem::Current();
    const Rect area = Screen::GameArea();
    const bool whole = area.x == 0 && area.y == 0 && area.width >= static_cast<float>(renderer.Width()) &&
                       area.height >= static_cast<float>(renderer.Height());
    renderer.SetViewport(whole ? std::nullopt : std::optional<Rect>(area), _bars);
    renderer.BeginFrame(_clear);
    UiPainter::Draw(renderer, ui);
    // Drawing brings the UI up to date first, so this is the look that was drawn.
    _drawnLook = ui.LookVersion();
    _drawnArea = area;
}

bool RenderSystem::Screenshot(const std::string& path) {
    std::unique_ptr<Renderer> offscreen;
    Renderer* target = _renderer.get();
    SDL_Surface* probe = nullptr;
    if (target) {
        DrawFrame(*target);
        probe = target->Capture();
    }
    if (!probe) {
        offscreen = SdlRenderer::CreateOffscreen(Screen::WindowWidth(), Screen::WindowHeight());
        if (!offscreen) return false;
        DrawFrame(*offscreen);
        probe = offscreen->Capture();
    }
    if (!probe) {
        Log::Error("screenshot " + path + ": the frame could not be read");
        return false;
    }
    std::error_code error;
    const auto folder = std::filesystem::path(path).parent_path();
    // An error here is not reported: if the folder is missing, the save below fails and logs it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const bool saved = IMG_SavePNG(probe, path.c_str()) == 0;
    if (!saved) Log::Error("cannot write screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(probe);
    return saved;
}

}  // namespace engine::render
