/*
 * Each button sets its theme before hiding the popup immediately; the close button keeps the base
 * behaviour, which raises its event and hides nothing.
 */
#include "game/popups/DarkModePopup.h"

#include "game/theme/ThemeManager.h"

namespace game {

void DarkModePopup::Awake() {
    if (switchButton) switchButton->Click.Subscribe([this](UIButton&) { SwitchButtonClick(); }, *this);
    if (keepButton) keepButton->Click.Subscribe([this](UIButton&) { KeepButtonClick(); }, *this);
    BasePopup::Awake();
}

void DarkModePopup::SwitchButtonClick() {
    ThemeManager::SetTheme(ThemeMode::Dark);
    Hide(true);
}

void DarkModePopup::KeepButtonClick() {
    ThemeManager::SetTheme(ThemeMode::Light);
    Hide(true);
}

}  // namespace game
