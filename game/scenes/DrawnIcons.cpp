/*
 * Wraps an icon's shapes in one shared square SVG frame, so each icon string needs only its
 * shapes.
 */
#include "game/scenes/DrawnIcons.h"

namespace game {

std::shared_ptr<engine::render::Sprite> DrawnIcon(const std::string& name, const std::string& body) {
    return engine::render::Sprite::FromSvg(
        name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">" +
                  body + "</svg>");
}

}  // namespace game
