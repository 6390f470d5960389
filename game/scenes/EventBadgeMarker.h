#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class NewBadge;

enum class BadgeKind { CurrencyChallenge, DailyAchievements, LevelStreak, WordPoints };

// The kind's badge on a menu button of the given size: an always-active holder at the button's
// top-right corner whose round marker, in the menu's badge look, pops in and deactivates while
// hidden.
NewBadge* AddEventBadge(engine::GameObject& button, BadgeKind kind, engine::Vector2 buttonSize);

}  // namespace game
