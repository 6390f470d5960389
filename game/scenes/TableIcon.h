#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

// Puts the icon table's `name` on `image` once the table answers, in white so it shows as drawn. A
// missing icon leaves what the image showed; the load ends with the image's object.
void ShowTableIcon(engine::ui::Image& image, const std::string& name);

// An image on `object` that shows a disc in `standIn` until the icon comes (a clear stand-in shows
// nothing); it keeps its aspect and takes no taps.
engine::ui::Image* TableIcon(engine::GameObject& object, const std::string& name, engine::Color standIn);

}  // namespace game
