/*
 * Mirrors the player record and the theme in toggles and writes the player's changes back. OnShow
 * copies the stored values in and raises the shown flag; until OnHide drops it, a flipped switch
 * changes its setting and informs the service concerned. The record's switches get their user
 * through Player, which refuses while the popup is hidden, and the theme switch tests the flag
 * itself. The buttons lead to the clipboard, the mail sender and other popups, which are looked up
 * at the moment of the tap.
 */
#include "game/popups/SettingsPopup.h"

#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"
#include "framework/services/VibrationService.h"
#include "game/audio/GameAudioManager.h"
#include "game/player/UserManager.h"
#include "game/popups/HowToPlayPopup.h"
#include "game/services/ServiceContext.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/support/MailSender.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/theme/ThemeManager.h"

namespace game {

using framework::Debugger;

void SettingsPopup::Awake() {
    // Read once and reused by Copy, so the clipboard gets the id on screen without its " ID: "
    // label.
    _deviceId = User::GetID();
    if (versionText) versionText->SetText(" v." + std::string(engine::Application::Version()));
    if (idText) idText->SetText(" ID: " + _deviceId);
    // The member pointer is captured by value, so one lambda serves every toggle; a toggle the
    // scene did not set is skipped.
    const auto bind = [this](const engine::Ref<engine::ui::Toggle>& toggle,
                             void (SettingsPopup::*handler)(bool)) {
        if (toggle)
            toggle->onValueChanged.Subscribe([this, handler](bool on) { (this->*handler)(on); }, *this);
    };
    bind(hapticToggle, &SettingsPopup::SelectHaptic);
    bind(soundToggle, &SettingsPopup::SelectSound);
    bind(musicToggle, &SettingsPopup::SelectMusic);
    bind(notificationToggle, &SettingsPopup::SelectNotification);
    bind(darkModeToggle, &SettingsPopup::SelectDarkMode);
    if (copyButton) copyButton->Click.Subscribe([this](UIButton&) { Copy(); }, *this);
    if (mailButton) mailButton->Click.Subscribe([this](UIButton&) { SendMail(); }, *this);
    if (howToPlayButton) howToPlayButton->Click.Subscribe([this](UIButton&) { HowToPlay(); }, *this);
    if (quitButton) quitButton->Click.Subscribe([this](UIButton&) { QuitGame(); }, *this);
    BasePopup::Awake();
}

void SettingsPopup::OnShow() {
    if (const User* user = UserManager::Record()) {
        // Without notifying: the handlers would report and save what did not change.
        if (hapticToggle) hapticToggle->SetIsOnWithoutNotify(user->haptic);
        if (soundToggle) soundToggle->SetIsOnWithoutNotify(user->sound);
        if (musicToggle) musicToggle->SetIsOnWithoutNotify(user->music);
        if (notificationToggle) notificationToggle->SetIsOnWithoutNotify(user->notification);
    } else {
        Debugger::LogWarning("SettingsPopup: there is no player record; the switches show what they showed");
    }
    // The theme comes from ThemeManager and not from the record, so this switch is right even
    // without a player.
    if (darkModeToggle) darkModeToggle->SetIsOnWithoutNotify(ThemeManager::Current() == ThemeMode::Dark);
    // Decided anew at each show, because the answer depends on which popups the scene holds at
    // that time.
    if (quitButton) quitButton->GetGameObject().SetActive(QuitLevelPopup() != nullptr);
    // Raised only after the switches are filled: a change event before this point finds the flag
    // down and is ignored.
    _isShowed = true;
    BasePopup::OnShow();
}

void SettingsPopup::OnHide() {
    // Dropped before the base hides, so a switch flipped while the popup is leaving changes
    // nothing.
    _isShowed = false;
    BasePopup::OnHide();
}

// The handler name serves only the log line. Callers treat null as "do nothing", whichever of the
// two reasons caused it.
User* SettingsPopup::Player(const char* handler) const {
    if (!_isShowed) return nullptr;
    User* user = UserManager::Record();
    if (!user)
        Debugger::LogWarning(std::string("SettingsPopup.") + handler +
                             ": there is no player record to change");
    return user;
}

void SettingsPopup::PlayClick() {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayClick();
}

void SettingsPopup::SelectHaptic(bool on) {
    User* user = Player("SelectHaptic");
    if (!user) return;
    user->haptic = on;
    // The record keeps the choice for the next OnShow, while this applies it at once.
    framework::VibrationService::SetIsEnabled(on);
    PlayClick();
    UserManager::Instance()->SaveUserData();
}

void SettingsPopup::SelectSound(bool on) {
    User* user = Player("SelectSound");
    if (!user) return;
    PlayClick();
    user->sound = on;
    UserManager::Instance()->SaveUserData();
    // CheckSound gets no value, so it has to come after the record holds the new one; CheckMusic
    // below follows the same order.
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->CheckSound();
}

void SettingsPopup::SelectMusic(bool on) {
    User* user = Player("SelectMusic");
    if (!user) return;
    PlayClick();
    user->music = on;
    UserManager::Instance()->SaveUserData();
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->CheckMusic(true);
}

void SettingsPopup::SelectNotification(bool on) {
    User* user = Player("SelectNotification");
    if (!user) return;
    PlayClick();
    user->notification = on;
    UserManager::Instance()->SaveUserData();
    // Looked up after the save, so the choice is kept even when there is no manager to act on it.
    NotificationManager* notifications = NotificationManager::Instance();
    if (!notifications) {
        Debugger::LogWarning(
            "SettingsPopup: there is no notification manager; the reminders stay as they are");
    } else if (on) {
        // The services are started before the reminders are set. Turning off clears the full-lives
        // reminder in a call of its own, apart from the others.
        notifications->StartNotificationServices(false);
        notifications->SetNotifications();
    } else {
        notifications->ClearFullLivesNotification();
        notifications->CancelNotifications();
    }
    // The push handlers exist only once the backend came up.
    if (!on && ServiceContext::Current().cloudInitialized()) FirebaseInitializer::StopNotification();
}

// Does not go through Player: no record is touched, so the theme can change without one. The event
// reports 1 for dark and 0 for light.
void SettingsPopup::SelectDarkMode(bool on) {
    if (!_isShowed) return;
    PlayClick();
    ThemeManager::SetTheme(on ? ThemeMode::Dark : ThemeMode::Light);
    AnalyticsManager::CustomEvent("dark_mode", {{"mode", on ? 1 : 0}});
}

void SettingsPopup::Copy() {
    engine::Engine::Current().GetSystem<engine::device::Clipboard>().SetText(_deviceId);
}

void SettingsPopup::SendMail() {
    MailSender::Send(MailType);
}

// Unlike QuitGame, this does not hide the settings when the other popup opens.
void SettingsPopup::HowToPlay() {
    if (HowToPlayPopup* rules = PopupService::GetPopup<HowToPlayPopup>()) {
        rules->Show(false);
    } else {
        Debugger::LogWarning("SettingsPopup: this scene has no how-to-play popup");
    }
}

// The function is empty until UseQuitLevelPopup has been called, which counts as having no such
// popup.
BasePopup* SettingsPopup::QuitLevelPopup() const {
    return _findQuitLevelPopup ? _findQuitLevelPopup() : nullptr;
}

// Searches again, since the popup found in OnShow may be gone by now. The result is tested before
// Hide, so the settings never close without a successor; on failure the button disappears until
// the next show decides again.
void SettingsPopup::QuitGame() {
    BasePopup* quit = QuitLevelPopup();
    if (!quit) {
        Debugger::LogWarning("SettingsPopup: this scene has no quit-level popup; the settings stay open");
        if (quitButton) quitButton->GetGameObject().SetActive(false);
        return;
    }
    Hide(false);
    quit->Show(false);
}

void SettingsPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

}  // namespace game
