/*
 * Sets up the menu scene, takes the player into a level and undoes its registrations at the end.
 * Start connects services and HUD, opens a tab, lays out the road and fills the popup queue, but
 * the queue begins only after the fade has opened the view. SceneParameters carries what the
 * previous scene left, such as the tab, the coins won and popups to open, and the one-time entries
 * are cleared as they are used. Play goes through StartGame, which may show an ad first, to
 * _StartGame, which checks lives and loads the level scene.
 */
#include "game/menu/MenuManager.h"

#include <algorithm>
#include <string>

#include "engine/device/Application.h"
#include "engine/loop/Engine.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/SceneParameters.h"
#include "game/audio/GameAudioManager.h"
#include "game/config/RemoteConfig.h"
#include "game/events/EventManager.h"
#include "game/offers/OfferManager.h"
#include "game/menu/AppRating.h"
#include "game/menu/LevelRoad.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/queue/GenericPopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/ads/MenuInterTimeController.h"
#include "game/startup/ConnectionChecker.h"
#include "game/startup/DeviceStore.h"
#include "game/theme/ThemeManager.h"
#include "game/ui/Transitions.h"

namespace game {
namespace {

using framework::Debugger;

constexpr float PulseScale = 1.3f;
constexpr double PulseSeconds = 0.5;

}  // namespace

void MenuManager::Start() {
    framework::CoroutineManager::Initialize(*this);
    PopupService::Initialize();
    ConnectionChecker::Init();

    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);
    engine::Application::SetScreenSleep(engine::ScreenSleep::NeverSleep);

    ApplovinManager* ads = ApplovinManager::Instance();
    if (ads) ads->HideBanner();

    framework::SubscriberService::Subscribe(this);

    if (UserManager* users = UserManager::Instance()) _user = users->user;
    // Start goes on without a record; the counters are then skipped here, and coin messages are
    // ignored later.
    if (!_user) Debugger::LogWarning("MenuManager: there is no player record; the HUD stays empty");
    if (_user && coinCounter) coinCounter->SetValue(_user->Coin(), false);
    if (_user && lifeCounter) lifeCounter->SetValue(_user->Life(), false);
    if (lifeButton) lifeButton->Initialize(_user);

    if (dailyMenu) {
        _dailyMenuToken = dailyMenu->Activated.Subscribe(
            [this](Menu& menu, bool activated) { DailyMenu_Activated(menu, activated); }, *this);
    }

    // Not stamped: menu interstitials wait until the rule is first stamped.
    if (ads)
        ads->TimeControllersManager.AddInterTimeController(InterstitialSource::Menu,
                                                           std::make_shared<MenuInterTimeController>());

    SetTabIndex(SceneParameters::menu);
    if (OfferManager* offers = OfferManager::Instance()) offers->CreateButtons(offerButtonsParent.Get());
    if (dailyManager) dailyManager->Initialize();
    if (EventManager* events = EventManager::Instance())
        engine::Forget(events->Initialize(eventButtonsParents).BindTo(*events), "EventManager.Initialize");

    _level = User::GetLevel();
    // Copied to a local because the shared value is zeroed below, while SetOpeningPopUps still
    // needs to know about the win.
    const bool gainedCoins = SceneParameters::gainedCoins > 0;
    if (gainedCoins) {
        if (std::ranges::find(ReviewLevels, _level) != std::end(ReviewLevels)) {
            if (AppRating* rating = AppRating::Instance()) rating->RateAndReview();
        }
        SceneParameters::gainedCoins = 0;
    }

    if (startButtonText) startButtonText->SetText(PlayText);
    LayOutRoad();
    PulsePlay();

    const bool isShowNoAds = SceneParameters::openNoAds && !User::HasNoAds();
    // Cleared whether or not the offer is shown, so a later visit to the menu does not repeat it.
    SceneParameters::openNoAds = false;
    SetOpeningPopUps(isShowNoAds, gainedCoins);

    engine::Ref<MenuManager> self(this);
    Transitions::Fade().ChangeVisibility(false, false, {}, [self] {
        // The fade may end after the menu is destroyed, and then none of these steps may run.
        if (!self) return;
        if (SceneParameters::openOutOfLives) {
            SceneParameters::openOutOfLives = false;
            if (self->lifeButton) self->lifeButton->OutOfLivesPopupShow();
        }
        engine::Forget(self->QueueExecution().BindTo(*self), "MenuManager.QueueExecution");
        engine::Forget(self->ShowDailyBadge().BindTo(*self), "MenuManager.ShowDailyBadge");
    });

    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->SetBackgroundAudio(AudioCommand::Play, false);
    BaseComponent::Start();
}

void MenuManager::SetTabIndex(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        Debugger::LogWarning("MenuManager: there is no tab " + std::to_string(index) +
                             "; the level road opens");
        // With three tabs an index of 7 becomes 1, with a single tab it becomes 0, and with no
        // tabs it becomes -1, which the check before the activation below rejects.
        index = std::min(1, static_cast<int>(tabs.size()) - 1);
    }
    for (const engine::Ref<Menu>& tab : tabs) {
        // The others are switched off before the chosen one is switched on. Pages that are already
        // hidden raise no event, but choosing the open tab again raises one for off and one for
        // on.
        if (tab) tab->Activate(false);
    }
    if (index >= 0 && tabs[static_cast<std::size_t>(index)])
        tabs[static_cast<std::size_t>(index)]->Activate(true);
    if (settingsButton) settingsButton->SetActive(index != 0);
}

void MenuManager::LayOutRoad() {
    const std::shared_ptr<const LevelsData> catalogue = RemoteConfig::Levels();
    const LevelRoad::Stops stops = LevelRoad::Plan(_level, catalogue.get());
    // The scene may hold fewer buttons than the plan has stops, or more; the surplus on either
    // side is left alone.
    const std::size_t count = std::min(levelButtons.size(), stops.size());
    for (std::size_t i = 0; i < count; ++i) {
        LevelButton* button = levelButtons[i].Get();
        if (!button) continue;
        const LevelRoad::Stop& stop = stops[i];
        button->GetGameObject().SetActive(stop.visible);
        if (!stop.visible) continue;
        button->SetText(std::to_string(stop.number));
        // Hardness has to be set before the current flag, because SetIsCurrent looks at the marker
        // to decide whether it may paint blue.
        if (stop.hard) button->SetIsHard(true);
        button->SetIsCurrent(stop.current);
    }
}

void MenuManager::PulsePlay() {
    if (!startButtonText) return;
    engine::GameObject* body = startButtonText->GetGameObject().Parent();
    if (!body) return;
    // The two yoyo loops are one growth to 1.3 and one return, half a second each, so the button
    // pulses once in a second. The parent is scaled, so the button's body moves along with its
    // text.
    engine::tween::Scale(body->Transform(), PulseScale, PulseSeconds)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetLoops(2, engine::tween::LoopType::Yoyo);
}

void MenuManager::SetOpeningPopUps(bool isShowNoAds, bool isGainedCoins) {
    // Each step queues at the front of layer 0, so they show in reverse: dark mode, daily, gifts.
    // The first arrival of a run leaves the gifts to the no-ads offer.
    if (!isShowNoAds) {
        if (UserManager* users = UserManager::Instance()) users->ExecuteUserGifts();
    }
    if (dailyManager) {
        // After a won daily puzzle its pieces fly in and its gifts follow; otherwise gifts a kill
        // or a close left owed are paid now.
        if (isGainedCoins && SceneParameters::selectedDate) {
            // Coins won without a selected date come from an ordinary level and take the other
            // branch.
            dailyManager->CollectRewards();
        } else {
            dailyManager->QueuePendingGifts();
        }
    }
    OfferDarkMode();
}

void MenuManager::OfferDarkMode() {
    if (_level < DARK_MODE_LEVEL) return;
    framework::IDataStorage& storage = framework::CacheSystem::DataStorage();
    if (ThemeManager::Current() == ThemeMode::Dark) {
        // A player who already uses the dark theme counts as having seen the suggestion, so a
        // later switch to light does not bring it up.
        storage.Write<std::int32_t>(ShowedDarkModeKey, 1);
        return;
    }
    if (storage.HasKey(ShowedDarkModeKey)) return;
    if (!darkModePopup) {
        // Not marked, so the suggestion comes once the scene has its popup.
        Debugger::LogWarning("MenuManager: the scene has no dark-mode popup; the suggestion waits");
        return;
    }
    // Marked when queued, not when shown, so later visits find the key and do not queue the popup
    // again.
    storage.Write<std::int32_t>(ShowedDarkModeKey, 1);
    QueueCommandExecutor::Add(std::make_shared<GenericPopupQueueCommand>(darkModePopup.Get(), 0), 0);
}

engine::Task<void> MenuManager::QueueExecution() {
    // The frame's wait lets commands added in the frame the fade ends join before the queue
    // begins.
    co_await engine::NextFrame();
    QueueCommandExecutor::Begin();
    // Offers whose looks load later join the queue from here on.
    if (OfferManager* offers = OfferManager::Instance()) offers->SetMenuQueueBegun();
}

std::optional<int> MenuManager::DailyUnlockLevel() const {
    try {
        return RemoteConfig::GetGameConfig("daily_unlock_level");
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("MenuManager: ") + error.what() + "; the daily badge stays hidden");
        // Both callers treat a missing level as locked, so the badge is neither shown nor marked
        // as seen.
        return std::nullopt;
    }
}

engine::Task<void> MenuManager::ShowDailyBadge() {
    const std::optional<int> unlock = DailyUnlockLevel();
    if (!unlock || _level < *unlock) co_return;
    co_await engine::NextFrame();
    // A missing key reads as 1, meaning the daily page has not been opened yet;
    // DailyMenu_Activated writes 0. The tab must also be 1, so a menu that was opened on another
    // tab shows no badge.
    if (DeviceStore::Keys().GetInt(LastLoginDailyKey, 1) != 1 || SceneParameters::menu != 1) co_return;
    if (dailyBubble) dailyBubble->ChangeVisibility(true);
    if (dailyBadge) dailyBadge->ChangeVisibility(true);
}

void MenuManager::DailyMenu_Activated(Menu&, bool activated) {
    if (!activated) return;
    const std::optional<int> unlock = DailyUnlockLevel();
    // Below the unlock level the key is left untouched, so looking at the page early does not use
    // up the badge.
    if (!unlock || _level < *unlock) return;
    DeviceStore::Keys().SetInt(LastLoginDailyKey, 0);
    if (dailyBadge && dailyBadge->visible) dailyBadge->ChangeVisibilityImmediate(false);
    if (dailyBubble && dailyBubble->visible) dailyBubble->ChangeVisibilityImmediate(false);
}

void MenuManager::OnReceiveMessage(const UserCoinSubscriberMessage& message) {
    // Only spending refreshes the counter here: a message of -100 animates it, while one of +100
    // is ignored. The shown number comes from the record, not from adding the message's value.
    if (message.Value < 0 && _user && coinCounter) coinCounter->SetValue(_user->Coin(), true);
}

void MenuManager::StartGame() {
    // Zero stands when the configuration lacks the value, and only 1 asks for an ad, so a failed
    // lookup leads straight into the level.
    int rule = 0;
    try {
        rule = RemoteConfig::GetGameConfig("show_interstitial_start_game_v2");
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("MenuManager: ") + error.what() + "; Play starts without an ad");
    }
    ApplovinManager* ads = ApplovinManager::Instance();
    if (rule != 1 || !ads) {
        _StartGame();
        return;
    }
    // The level starts from the ad's callback, so with an ad the checks in _StartGame run after
    // it, not at the tap.
    ads->ShowInterstitialAd(AdCallback([this] { _StartGame(); }, *this), false, InterstitialSource::Menu);
}

void MenuManager::_StartGame() {
    // Further taps during the fade or the scene load end here, so one start loads one scene.
    if (_leaving) return;
    // True means the popup has taken over. This returns before _leaving is set, so Play works
    // again once the player has lives.
    if (lifeButton && lifeButton->OutOfLivesPopupShow()) return;
    // The next menu opens on tab 1, and dropping the date makes this an ordinary level, not a
    // daily puzzle.
    SceneParameters::menu = 1;
    SceneParameters::selectedDate.reset();
    _leaving = true;
    engine::Ref<MenuManager> self(this);
    Transitions::Fade().ChangeVisibility(true, false, {}, [self] {
        try {
            (void)engine::Engine::Current().Scenes().LoadSceneAsync(LevelScene);
        } catch (const std::exception& error) {
            Debugger::LogWarning(std::string("MenuManager: the level scene cannot be loaded (") +
                                 error.what() + "); the menu stays");
            // The screen is already covered at this point, so a menu that still exists must accept
            // Play again and open the fade, or the player would be left behind it.
            if (!self) return;
            self->_leaving = false;
            Transitions::Fade().ChangeVisibility(false, false, {}, {});
        }
    });
}

void MenuManager::OnApplicationFocus(bool focused) {
    if (focused) return;
    // This is the stamp that Start leaves out: the menu's rule gets its time when the application
    // loses focus.
    if (ApplovinManager* ads = ApplovinManager::Instance())
        ads->TimeControllersManager.UpdateLastShowTimeOnGivenSource(InterstitialSource::Menu);
}

void MenuManager::OnDestroy() {
    // The managers are looked up again because they may be gone when the scene ends. Each removal
    // here answers a registration made in Start, and the token is checked because Start may not
    // have subscribed.
    if (ApplovinManager* ads = ApplovinManager::Instance())
        ads->TimeControllersManager.RemoveInterTimeController(InterstitialSource::Menu);
    if (dailyMenu && _dailyMenuToken) dailyMenu->Activated.Unsubscribe(_dailyMenuToken);
    framework::CoroutineManager::Stop();
    framework::SubscriberService::Unsubscribe(this);
    PopupService::Clear();
    BaseComponent::OnDestroy();
}

}  // namespace game
