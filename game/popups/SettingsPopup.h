#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/popups/BasePopup.h"
#include "game/popups/PopupService.h"
#include "game/ui/UIButton.h"

namespace game {

class User;

// The settings: five switches over the player record and the theme, the version and device id
// (with a copy button), the support mail, the rules, and leaving the level when the scene has a
// quit-level popup. The switches follow the record each time the popup shows; their handlers act
// only while it is shown, so filling them in saves and reports nothing.
class SettingsPopup : public BasePopup {
public:
    static constexpr const char* MailType = "Support";

    // Set by the scene before the popup is created.
    engine::Ref<engine::ui::Toggle> hapticToggle;
    engine::Ref<engine::ui::Toggle> soundToggle;
    engine::Ref<engine::ui::Toggle> musicToggle;
    engine::Ref<engine::ui::Toggle> notificationToggle;
    engine::Ref<engine::ui::Toggle> darkModeToggle;
    engine::Ref<engine::ui::Text> versionText;
    engine::Ref<engine::ui::Text> idText;
    engine::Ref<UIButton> copyButton;
    engine::Ref<UIButton> mailButton;
    engine::Ref<UIButton> howToPlayButton;
    // Hidden while the scene has no quit-level popup.
    engine::Ref<UIButton> quitButton;

    // The level scene names its quit-level popup's class; the popup is looked up when needed.
    template <class T>
    void UseQuitLevelPopup() {
        _findQuitLevelPopup = []() -> BasePopup* { return PopupService::GetPopup<T>(); };
    }

    // Whether the popup is between the start of its show and the start of its hide.
    bool IsShowed() const { return _isShowed; }

    void SelectHaptic(bool on);
    // The click plays with the setting from before the change.
    void SelectSound(bool on);
    void SelectMusic(bool on);
    // Off also stops the push-message handlers, once the cloud backend is up.
    void SelectNotification(bool on);
    void SelectDarkMode(bool on);
    // The device id to the clipboard.
    void Copy();
    void SendMail();
    void HowToPlay();
    // Hides the settings and opens the quit-level popup; without one the settings stay open.
    void QuitGame();
    void OnCloseButtonClick() override;

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The live record while shown, else null (with a log line when shown without a record).
    User* Player(const char* handler) const;
    BasePopup* QuitLevelPopup() const;
    static void PlayClick();

    std::function<BasePopup*()> _findQuitLevelPopup;
    std::string _deviceId;
    bool _isShowed = false;
};

}  // namespace game
