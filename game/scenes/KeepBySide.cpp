/*
 * Re-anchors a centre-anchored control to the middle of its nearer side, keeping its place on a
 * 1080-wide parent: x -400 becomes 140 from the left edge, and x 0 counts as right.
 */
#include "game/scenes/KeepBySide.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float HalfLayoutWidth = 540;

}  // namespace

void KeepBySide(engine::GameObject& object) {
    engine::RectTransform& rect = object.Transform();
    const engine::Vector2 at = rect.AnchoredPosition();
    const bool left = at.x < 0;
    rect.SetAnchors({left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f});
    rect.SetAnchoredPosition({at.x + (left ? HalfLayoutWidth : -HalfLayoutWidth), at.y});
}

}  // namespace game
