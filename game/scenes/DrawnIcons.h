#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// A 96 x 96 picture of our own from the SVG shapes in `body`, named `name`; null when it does not parse.
std::shared_ptr<engine::render::Sprite> DrawnIcon(const std::string& name, const std::string& body);

// A white tick on a green disc: a finished day, mission or step.
inline constexpr const char* TickIcon =
    "<circle cx='48' cy='48' r='44' fill='#5c9c6e'/>"
    "<path d='M26,50 L42,66 L72,32' fill='none' stroke='white' stroke-width='12' stroke-linecap='round' "
    "stroke-linejoin='round'/>";

}  // namespace game
