/*
 * At start and in each late update, sets an object's scale from its parent's current width.
 */
#include "game/ui/FitToWidth.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

float ScaleFor(float parentWidth, float layoutWidth) {
    // The negated tests also catch NaN and give scale 1; otherwise a parent 810 wide and a layout
    // of 1080 give 0.75.
    if (!(parentWidth > 0) || !(layoutWidth > 0)) return 1;
    return std::min(1.0f, parentWidth / layoutWidth);
}

}  // namespace

void FitToWidth::Fit() {
    engine::GameObject* parent = GetGameObject().Parent();
    if (!parent) return;
    const float scale = ScaleFor(parent->Transform().GetRect().width, layoutWidth);
    engine::RectTransform& rect = GetGameObject().Transform();
    if (rect.LocalScale().x != scale || rect.LocalScale().y != scale) rect.SetLocalScale({scale, scale, 1});
}

}  // namespace game
