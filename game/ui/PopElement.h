#pragma once

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "framework/zui/UIElement.h"

namespace game {

// The red of the menu's markers, the same in both themes.
inline constexpr engine::Color BadgeColor = engine::Color::FromBytes(219, 71, 64);

// A hidden transition element that pops in by scale (0.35 s in, 0.2 s out): the menu's markers
// and bubbles.
framework::zui::UIElement* AddPop(engine::GameObject& object);

}  // namespace game
