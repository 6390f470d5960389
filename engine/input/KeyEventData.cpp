/*
 * Turns a key code into its name by using the enum value as an index into a table, so the names
 * must stand in the order of KeyCode.
 */
#include "engine/input/KeyEventData.h"

#include <array>

namespace engine::input {

std::string_view KeyName(KeyCode key) {
    static constexpr std::array<std::string_view, 64> Names{
        "Unknown", "A",      "B",      "C",      "D",      "E",       "F",        "G",         "H",
        "I",       "J",      "K",      "L",      "M",      "N",       "O",        "P",         "Q",
        "R",       "S",      "T",      "U",      "V",      "W",       "X",        "Y",         "Z",
        "0",       "1",      "2",      "3",      "4",      "5",       "6",        "7",         "8",
        "9",       "F1",     "F2",     "F3",     "F4",     "F5",      "F6",       "F7",        "F8",
        "F9",      "F10",    "F11",    "F12",    "Escape", "Return",  "Tab",      "Backspace", "Space",
        "Delete",  "Insert", "Home",   "End",    "PageUp", "PageDown", "Left",    "Right",     "Up",
        "Down"};
    // Catches a key added to the enum without enlarging the table, but not names in the wrong
    // order.
    static_assert(Names.size() == static_cast<std::size_t>(KeyCode::Down) + 1, "a name for every key");
    const auto index = static_cast<std::size_t>(key);
    // Values outside the enum, including negative ones, which become huge when cast, give
    // "Unknown".
    return index < Names.size() ? Names[index] : "Unknown";
}

}  // namespace engine::input
