#pragma once

#include <cstdint>

#include "engine/input/KeyEventData.h"

namespace engine::automation {

// SDL's key codes and modifier state in the engine's terms; keys the engine does not name are
// Unknown.
input::KeyCode KeyFromSdl(std::int32_t sdlKeycode);
std::uint8_t ModifiersFromSdl(std::uint16_t sdlModifiers);

}  // namespace engine::automation
