/*
 * Translates SDL key codes and modifier bits into the engine's own values. A key is tried against
 * three contiguous ranges and then a small table, while modifiers are rebuilt flag by flag. Both
 * functions are stateless, and a key that matches nothing yields Unknown instead of an error.
 */
#include "engine/automation/SdlKeys.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace engine::automation {

using input::KeyCode;

KeyCode KeyFromSdl(std::int32_t code) {
    // The offset carries over, so SDLK_c becomes A + 2; KeyCode must keep its letters, and
    // likewise its digits and function keys, consecutive and in order.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDLK_F1));
    static constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 16> Named{{
        {SDLK_ESCAPE, KeyCode::Escape},   {SDLK_RETURN, KeyCode::Return},     {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_TAB, KeyCode::Tab},         {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_DELETE, KeyCode::Delete},   {SDLK_INSERT, KeyCode::Insert},     {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},         {SDLK_PAGEUP, KeyCode::PageUp},     {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_LEFT, KeyCode::Left},       {SDLK_RIGHT, KeyCode::Right},       {SDLK_UP, KeyCode::Up},
        {SDLK_DOWN, KeyCode::Down},
    }};
    for (const auto& [sdl, key] : Named) {
        if (sdl == code) return key;
    }
    return KeyCode::Unknown;
}

std::uint8_t ModifiersFromSdl(std::uint16_t mod) {
    std::uint8_t held = input::NoModifier;
    // KMOD_SHIFT and its siblings cover the left and right keys together, so either one sets the
    // flag.
    if (mod & KMOD_SHIFT) held |= input::ShiftModifier;
    if (mod & KMOD_CTRL) held |= input::ControlModifier;
    if (mod & KMOD_ALT) held |= input::AltModifier;
    if (mod & KMOD_GUI) held |= input::SuperModifier;
    return held;
}

}  // namespace engine::automation
