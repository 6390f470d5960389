#pragma once

#include "engine/scene/GameObject.h"
#include "framework/zui/UIElement.h"

namespace game {

// A hidden transition element that pops in by scale (0.35 s in, 0.2 s out): the menu's markers
// and bubbles.
framework::zui::UIElement* AddPop(engine::GameObject& object);

}  // namespace game
