#pragma once

#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/core/BaseComponent.h"

namespace game {

class UIButton;
class EventManager;
class Collector;
class CoinCollector;

// The root of the menu and level scenes: it hands out the scene's main canvas and buttons and owns
// the named input locks. Input is off while any key is held; a key is held once however often it
// is locked. A watchdog gives back, within a second, input that other code switched off without a
// key.
class App : public framework::BaseComponent {
public:
    static constexpr double WatchdogInterval = 1.0;

    // Set by the scene.
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasScaler> scaler;
    engine::Ref<UIButton> playButton;
    engine::Ref<UIButton> noAdsButton;
    // The HUD counters the reward icons fly to; a scene sets those it shows.
    engine::Ref<CoinCollector> coinCollector;
    engine::Ref<Collector> lifeCollector;
    engine::Ref<Collector> hintCollector;
    engine::Ref<Collector> connectCollector;
    engine::Ref<Collector> passCollector;

    // The scene's application object, none when the scene has none.
    static App* Instance();

    // Without an App these log one line and do nothing.
    static void DisabledEventSystem(const std::string& key);
    static void EnabledEventSystem(const std::string& key);
    static bool IsHeld(const std::string& key);

    // Null when the scene has no App.
    static engine::ui::Canvas* GetCanvas();
    static engine::ui::CanvasScaler* GetCanvasScaler();
    static UIButton* GetPlayButton();
    static UIButton* GetNoAdsButton();
    static engine::input::EventSystem* GetEventSystem();
    // Null when the scene has no App or shows no such counter.
    static Collector* GetCoinCollector();
    static Collector* GetLifeCollector();
    static Collector* GetHintCollector();
    static Collector* GetConnectCollector();
    static Collector* GetPassCollector();
    // None until the live-event manager exists.
    static EventManager* GetEventManager();
    // The active scene's name, the place of analytics events.
    static std::string GetScenePlace();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckEventSystem();

    engine::input::EventSystem* _eventSystem = nullptr;
    std::set<std::string> _eventSystemEnabledList;
};

}  // namespace game
