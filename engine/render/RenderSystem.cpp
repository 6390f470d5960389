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
    std::erase_if(_cameras, [](const Ref<Camera>& c) { return !c; });
    for (const auto& ref : _cameras) {
        if (Camera* c = ref.Get(); c->IsMain() && c->IsActiveAndEnabled() && !c->IsPendingDestroy()) return c;
    }
    return nullptr;
}

void RenderSystem::Register(Camera& camera) {
    Unregister(camera);
    _cameras.emplace_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
    std::erase_if(_cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render || !_renderer) return;
    DrawFrame(*_renderer);
    _renderer->EndFrame();
}

void RenderSystem::DrawFrame(Renderer& renderer) {
    renderer.BeginFrame(_clear);
    UiPainter::Draw(renderer, ui::UiSystem::Current());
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
        offscreen = SdlRenderer::CreateOffscreen(Screen::Width(), Screen::Height());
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
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const bool saved = IMG_SavePNG(probe, path.c_str()) == 0;
    if (!saved) Log::Error("cannot write screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(probe);
    return saved;
}

}  // namespace engine::render
