/*
 * Ties a theme subscription to the enabled state, applying the current theme on each Follow.
 */
#include "game/theme/ThemedComponent.h"

#include "game/theme/ThemeManager.h"

namespace game {

void ThemedComponent::OnEnable() {
    BaseUIComponent::OnEnable();
    Follow();
}

void ThemedComponent::OnDisable() {
    Unfollow();
    BaseUIComponent::OnDisable();
}

void ThemedComponent::Follow() {
    // Dropping the old subscription first lets Follow be called repeatedly without ApplyTheme
    // running twice per change.
    Unfollow();
    _subscription =
        ThemeManager::ThemeChanged().Subscribe([this](ThemeMode mode) { ApplyTheme(mode); }, *this);
    ApplyTheme(ThemeManager::Current());
}

void ThemedComponent::Unfollow() {
    if (_subscription) ThemeManager::ThemeChanged().Unsubscribe(_subscription);
    _subscription = 0;
}

}  // namespace game
