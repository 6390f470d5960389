#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::input {

// The keys the engine names; the window backend maps its own codes onto these, anything else
// arrives as Unknown.
enum class KeyCode {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Tab, Backspace, Space, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
};

// Held modifier keys, as bits; left and right count the same.
enum KeyModifier : std::uint8_t {
    NoModifier = 0,
    ShiftModifier = 1,
    ControlModifier = 2,
    AltModifier = 4,
    SuperModifier = 8,
};

// One key going down or up, as handlers see it.
class KeyEventData {
public:
    KeyCode key = KeyCode::Unknown;
    std::uint8_t modifiers = NoModifier;
    bool down = true;
    bool repeat = false;  // a held key repeating its down
    // The selected object when the event was sent, null when there was none.
    Ref<GameObject> selected;

    bool Has(KeyModifier modifier) const { return (modifiers & modifier) != 0; }
    // A handler that consumed the key marks it; an unused key goes on to the key listeners.
    void Use() { _used = true; }
    bool IsUsed() const { return _used; }

private:
    bool _used = false;
};

// "F12", "A", "Return": for logs and scripts.
std::string_view KeyName(KeyCode key);

}  // namespace engine::input
