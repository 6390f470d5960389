#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BoosterButton;
class MagnifierBoosterButton;

// The four booster buttons under the board, left to right.
struct BoosterRow {
    BoosterButton* hint = nullptr;
    // Skip.
    BoosterButton* pass = nullptr;
    MagnifierBoosterButton* magnifier = nullptr;
    // Link.
    BoosterButton* connect = nullptr;
};

// Builds the row under parent, each button with its icon, padlock and unlock text, its stock
// counter (a Collector) and free label; the Magnifier with its points bar, hint bubble, ready
// badge, shine and flying template. The buttons stay locked until the level controller
// initialises them.
BoosterRow BuildBoosterRow(engine::GameObject* parent);

}  // namespace game
