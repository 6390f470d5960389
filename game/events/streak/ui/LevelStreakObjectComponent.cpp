/*
 * Keeps the lit and current flags for later queries and applies them to the optional template
 * objects, with exactly one lantern picture switched on.
 */
#include "game/events/streak/ui/LevelStreakObjectComponent.h"

#include <string>

namespace game {

void LevelStreakObjectComponent::Initialize(int stepValue, bool isActive, bool isCurrent) {
    _isActive = isActive;
    _isCurrent = isCurrent;
    if (text) text->SetText(std::to_string(stepValue));
    if (activeLantern) activeLantern->SetActive(isActive);
    if (deActiveLantern) deActiveLantern->SetActive(!isActive);
    if (currentIndicator) currentIndicator->SetActive(isCurrent);
}

}  // namespace game
