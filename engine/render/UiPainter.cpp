/*
 * Walks the draw list in order, skips graphics that are gone, inactive or invisible, and draws the
 * rest, sending the renderer a new clip only when it changes.
 */
#include "engine/render/UiPainter.h"

#include <optional>

#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

void UiPainter::Draw(Renderer& renderer, ui::UiSystem& ui) {
    std::optional<Rect> currentClip;
    // Puts the renderer in the state currentClip starts from.
    renderer.SetClip(std::nullopt);
    for (const ui::DrawItem& item : ui.DrawList()) {
        const ui::Graphic* graphic = item.graphic.Get();
        if (!graphic || !graphic->IsActiveAndEnabled() || graphic->IsPendingDestroy()) continue;
        const float alpha = ui.GroupAlpha(item.group);
        if (alpha <= 0 || graphic->DrawColor().a <= 0) continue;
        const std::optional<Rect> clip = item.clipped ? std::optional<Rect>(item.clip) : std::nullopt;
        if (clip != currentClip) {
            renderer.SetClip(clip);
            currentClip = clip;
        }
        // Tested after SetClip so that currentClip still matches the renderer when an empty clip
        // skips the item.
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        Painter painter(renderer, item.toScreen, alpha);
        graphic->Draw(painter, item.rect);
    }
    if (currentClip) renderer.SetClip(std::nullopt);
}

}  // namespace engine::render
