#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/json/JsonData.h"
#include "framework/purchasing/IAPProduct.h"
#include "framework/ui/DefaultUIComponent.h"

namespace game {

// The start-up sequence of the loading screen, run once per launch: frame rate and input
// settings, the settings cache, connectivity, the cloud initialisation, the update check, the
// daily-login bookkeeping, then the first scene ("Main" for a player below the menu threshold
// with lives, else "Menu"), over which the screen fades out and stops taking taps. Whatever the
// data, the player reaches the first scene or sees a popup or a message with a way forward.
class LoadingManager : public framework::BaseComponent {
public:
    // What the "Settings" blob says about the installed version.
    struct UpdateCheck {
        enum class Kind { None, Skippable, Mandatory };
        Kind kind = Kind::None;
        // The store page as "StoreURLs" gives it; the update popup decides whether it is safe to open.
        std::optional<std::string> storeUrl;
    };

    static constexpr std::string_view DailyReadyText = "Today's daily puzzle is ready";
    static constexpr std::string_view LastLoginKey = "last_login";
    static constexpr std::string_view LastLoginDailyKey = "last_login_daily";
    static constexpr double FadeSeconds = 0.8;

    // Set by the scene.
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<framework::DefaultUIComponent> popups;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> loadingText;
    // The way forward under a message (retry, update); hidden until one is needed.
    engine::Ref<engine::ui::Button> actionButton;
    engine::Ref<engine::ui::Text> actionLabel;

    // Installs the settings cache's serializer and storage unless it is initialised.
    static void InitCacheSystem();
    // Moves the bar from `from` to `to` over the seconds, easing out; a running move is killed.
    void SliderAnimStart(float from, float to, double duration);

    // The update decision for "Settings" against the installed version; the platform key
    // ("Android") picks the entries of "Update" and "StoreURLs". A text without what the check
    // needs is logged and means no update.
    static UpdateCheck CheckUpdate(std::string_view settingsText, std::string_view installedVersion,
                                   std::string_view platformKey);
    // The store page under "StoreURLs", as it is written.
    static std::optional<std::string> GetURL(const framework::JsonData& settings,
                                             std::string_view platformKey);
    // "Main" or "Menu".
    static std::string ChooseFirstScene();
    // The daily-login bookkeeping: migration of the old daily keys, the new-day announcement and
    // "last_login".
    void Init();
    // Fills the daily records from the keys of older releases, once: only while none is stored.
    static void MigrationPlayerPrefs();

    // The products of "Products", in its order, for the purchase service.
    const std::vector<framework::IAPProduct>& Products() const { return _products; }
    // The loading screen's phase, for tests and scripts.
    bool IsFadedOut() const { return _fadedOut; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnConnectionChecked();
    void OnInitialized();
    void OnInitializationFailed(const std::string& why);
    void StartPrepare();
    // The update popup, which holds start-up until it is skipped; a mandatory one never is.
    void ShowUpdatePopup(const UpdateCheck& check);
    engine::Task<void> Prepare();
    void PrepareIAPStore();
    engine::Task<void> LoadNextSceneAsync();
    // A message under the bar, and a button when there is a way forward.
    void ShowMessage(std::string_view message, std::string_view action = {},
                     std::function<void()> onAction = {});
    void HideAction();

    engine::tween::TweenHandle _tween;
    std::vector<framework::IAPProduct> _products;
    engine::EventToken _initializedToken = 0;
    engine::EventToken _actionToken = 0;
    engine::EventToken _skipToken = 0;
    bool _fadedOut = false;
};

}  // namespace game
