/*
 * Publishes the scene's App through a static reference and gates the input event system by a set
 * of string keys. Awake takes the event system, installs the lock describer and starts the
 * watchdog; the static lock calls then edit the key set and switch input to match. The getters for
 * scene objects read through the same reference, so they give null while no App is registered.
 */
#include "game/app/App.h"

#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/collectors/CoinCollector.h"
#include "game/events/EventManager.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

engine::Ref<App>& Current() {
    static framework::ResettableStatic<engine::Ref<App>> currentHolder;
    engine::Ref<App>& current = currentHolder.Get();
    return current;
}

App* Require(const char* operation, const std::string& key) {
    App* app = Current().Get();
    if (!app) {
        framework::Debugger::Log(std::string("App.") + operation + "(\"" + key +
                                 "\"): this scene has no App, so input is left as it is");
    }
    return app;
}

}  // namespace

App* App::Instance() {
    return Current().Get();
}

void App::Awake() {
    Current() = this;
    _eventSystem = &engine::input::EventSystem::Current();
    // The describer captures this App, so it must be removed before the App goes away; OnDestroy
    // does so while this App is still the current one.
    _eventSystem->SetLockDescriber([this] {
        return std::vector<std::string>(_eventSystemEnabledList.begin(), _eventSystemEnabledList.end());
    });
    CheckEventSystem();
    InvokeRepeating("CheckEventSystem", WatchdogInterval, WatchdogInterval, [this] { CheckEventSystem(); });
}

void App::OnDestroy() {
    _eventSystemEnabledList.clear();
    // With the keys gone, nothing else here would release input that they held off.
    if (_eventSystem) _eventSystem->SetEnabled(true);
    // When another App has already taken over, the describer and the reference are its own and
    // stay.
    if (Current().Get() == this) {
        if (_eventSystem) _eventSystem->SetLockDescriber(nullptr);
        Current().Reset();
    }
    BaseComponent::OnDestroy();
}

void App::CheckEventSystem() {
    if (_eventSystem && !_eventSystem->IsEnabled() && _eventSystemEnabledList.empty())
        _eventSystem->SetEnabled(true);
}

void App::DisabledEventSystem(const std::string& key) {
    App* app = Require("DisabledEventSystem", key);
    if (!app) return;
    // The set holds the keys that keep input off. Locking "a" twice stores it once, so one release
    // of "a" frees it.
    app->_eventSystemEnabledList.insert(key);
    if (app->_eventSystem) app->_eventSystem->SetEnabled(false);
}

void App::EnabledEventSystem(const std::string& key) {
    App* app = Require("EnabledEventSystem", key);
    if (!app) return;
    app->_eventSystemEnabledList.erase(key);
    // With "a" and "b" held, releasing "a" leaves input off until "b" goes too. Releasing a key
    // that is not held still enables input when the set is empty.
    if (app->_eventSystem && app->_eventSystemEnabledList.empty()) app->_eventSystem->SetEnabled(true);
}

bool App::IsHeld(const std::string& key) {
    App* app = Current().Get();
    return app && app->_eventSystemEnabledList.count(key) > 0;
}

engine::ui::Canvas* App::GetCanvas() {
    return Instance() ? Instance()->canvas.Get() : nullptr;
}

engine::ui::CanvasScaler* App::GetCanvasScaler() {
    return Instance() ? Instance()->scaler.Get() : nullptr;
}

UIButton* App::GetPlayButton() {
    return Instance() ? Instance()->playButton.Get() : nullptr;
}

UIButton* App::GetNoAdsButton() {
    return Instance() ? Instance()->noAdsButton.Get() : nullptr;
}

engine::input::EventSystem* App::GetEventSystem() {
    return Instance() ? Instance()->_eventSystem : nullptr;
}

Collector* App::GetCoinCollector() {
    return Instance() ? Instance()->coinCollector.Get() : nullptr;
}

Collector* App::GetLifeCollector() {
    return Instance() ? Instance()->lifeCollector.Get() : nullptr;
}

Collector* App::GetHintCollector() {
    return Instance() ? Instance()->hintCollector.Get() : nullptr;
}

Collector* App::GetConnectCollector() {
    return Instance() ? Instance()->connectCollector.Get() : nullptr;
}

Collector* App::GetPassCollector() {
    return Instance() ? Instance()->passCollector.Get() : nullptr;
}

EventManager* App::GetEventManager() {
    return EventManager::Instance();
}

std::string App::GetScenePlace() {
    return engine::Engine::Current().Scenes().ActiveSceneName();
}

}  // namespace game
