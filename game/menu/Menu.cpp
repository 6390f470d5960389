/*
 * Switches one page by its alpha, which also decides whether there is anything to do, and keeps
 * the tab's title in step with the theme.
 */
#include "game/menu/Menu.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-8f);
}

}  // namespace

void Menu::Activate(bool isActive) {
    // Set before the early return, so IsActive and the title colour follow the request even when
    // the alpha already matches.
    _isActive = isActive;
    const float alpha = isActive ? 1.0f : 0.0f;
    if (Approximately(Alpha(), alpha)) return;
    SetBlocksRaycasts(isActive);
    SetAlpha(alpha);
    PaintTitle();
    if (activeIcon) activeIcon->SetActive(isActive);
    if (passiveIcon) passiveIcon->SetActive(!isActive);
    Activated.Raise(*this, _isActive);
}

void Menu::ApplyTheme(ThemeMode mode) {
    _passiveColor = mode == ThemeMode::Dark ? darkColor : lightColor;
    PaintTitle();
}

void Menu::PaintTitle() {
    if (title) title->SetColor(_isActive ? activeColor : _passiveColor);
}

}  // namespace game
