#pragma once

namespace engine {
class GameObject;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

// The menu's floating texts ("FloatingTextWithBg": a line on a dark pill) and its pooled particle
// effects ("Unlocked": a burst where a lock opens), installed behind their services.
void BuildMenuEffects(engine::GameObject* root, engine::ui::Canvas* canvas);

}  // namespace game
