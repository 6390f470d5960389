#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/core/BaseComponent.h"
#include "game/player/UserMessages.h"
#include "framework/ui/CounterText.h"
#include "framework/zui/ZUIElementBase.h"
#include "game/lives/LifeButton.h"
#include "game/menu/LevelButton.h"
#include "game/menu/Menu.h"
#include "game/player/User.h"
#include "game/daily/DailyManager.h"
#include "game/popups/BasePopup.h"

namespace game {

// The menu scene's controller. On start it takes over the scene's registrations (routine runner,
// popup locator, connection watch, menu ad rule), fills the HUD, opens the tab the last scene asked
// for, asks for a review after the right won levels, lays out the level road, queues the arrival
// popups and, once the scene fade has gone, starts the popup queue and the daily badge. Play
// leads to the level scene, after an interstitial when the configuration asks for one.
class MenuManager : public framework::BaseComponent,
                    public framework::Receives<UserCoinSubscriberMessage> {
public:
    // From this level on the dark-mode suggestion may be offered.
    static constexpr int DARK_MODE_LEVEL = 10;
    static constexpr const char* ShowedDarkModeKey = "showed_dark_mode";
    static constexpr const char* LastLoginDailyKey = "last_login_daily";
    static constexpr const char* PlayText = "Play";
    static constexpr const char* LevelScene = "Main";
    // Levels whose win is followed by a review request.
    static constexpr int ReviewLevels[] = {5, 15, 30};

    // Set by the scene. Three tabs: 0 the daily page, 1 the level road, 2 the third page.
    std::vector<engine::Ref<Menu>> tabs;
    // The Play label; its parent is the body that pulses.
    engine::Ref<engine::ui::Text> startButtonText;
    // Shown on every tab but the daily one.
    engine::Ref<engine::GameObject> settingsButton;
    engine::Ref<LifeButton> lifeButton;
    // The HUD counters; a missing one is skipped.
    engine::Ref<framework::CounterText> coinCounter;
    engine::Ref<framework::CounterText> lifeCounter;
    engine::Ref<Menu> dailyMenu;
    // The daily page; none leaves the daily steps out.
    engine::Ref<DailyManager> dailyManager;
    std::vector<engine::Ref<LevelButton>> levelButtons;
    engine::Ref<framework::zui::ZUIElementBase> dailyBadge;
    engine::Ref<framework::zui::ZUIElementBase> dailyBubble;
    // Where the live-event and offer buttons go once those exist.
    std::vector<engine::Ref<engine::GameObject>> eventButtonsParents;
    engine::Ref<engine::GameObject> offerButtonsParent;
    // The dark-mode suggestion; none until the scene has one.
    engine::Ref<BasePopup> darkModePopup;

    // Hides every tab, in order, then shows the one at index; the gear shows iff index is not 0.
    void SetTabIndex(int index);
    // The Play button: an interstitial first when "show_interstitial_start_game_v2" is 1. Never
    // throws: a configuration error is logged and Play goes on without an ad.
    void StartGame();
    // Queues the arrival popups, each at the front of layer 0, so they show as dark mode, daily
    // rewards, gifts.
    void SetOpeningPopUps(bool isShowNoAds, bool isGainedCoins);
    // The daily tab's handler: opening it clears the daily badge.
    void DailyMenu_Activated(Menu& menu, bool activated);
    // A payment shows on the coin counter at once; gains land with their flying icons instead.
    void OnReceiveMessage(const UserCoinSubscriberMessage& message) override;

    // The player's level as the scene start read it.
    int Level() const { return _level; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void _StartGame();
    void LayOutRoad();
    void PulsePlay();
    void OfferDarkMode();
    engine::Task<void> QueueExecution();
    engine::Task<void> ShowDailyBadge();
    // The daily tab unlocks at "daily_unlock_level"; none (logged) when the value is missing.
    std::optional<int> DailyUnlockLevel() const;

    std::shared_ptr<User> _user;
    int _level = 1;
    bool _leaving = false;
    engine::EventToken _dailyMenuToken = 0;
};

}  // namespace game
