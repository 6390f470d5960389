/*
 * Runs the countdown to the next life and writes the menu's timer and life texts. Start and a
 * regained focus derive the countdown from the record's life_spent_at in InitializeRemainingTime;
 * between those, Update subtracts frame time and calls it again once the countdown reaches zero.
 * Refilling is left to UserManager, so the life count and the stamp are read back from the shared
 * User record after each refill. The _said flags limit each warning to one per component.
 */
#include "game/lives/LifeTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/util/Format.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/app/App.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/player/UserManager.h"

namespace game {
namespace {

using framework::Debugger;

engine::Ref<LifeTimer>& Current() {
    static framework::ResettableStatic<engine::Ref<LifeTimer>> currentHolder;
    engine::Ref<LifeTimer>& current = currentHolder.Get();
    return current;
}

}  // namespace

LifeTimer* LifeTimer::Instance() {
    return Current().Get();
}

void LifeTimer::Awake() {
    Current() = this;
}

void LifeTimer::OnDestroy() {
    // Another timer may have taken the slot in its own Awake, so only the timer that still holds
    // it clears it.
    if (Current().Get() == this) Current().Reset();
    BaseComponent::OnDestroy();
}

float LifeTimer::MaxTime() {
    try {
        return static_cast<float>(RemoteConfig::GetGameConfig("next_life_seconds"));
    } catch (const std::exception& error) {
        if (!_saidNoPeriod)
            Debugger::LogWarning(std::string("LifeTimer: ") + error.what() + "; a life takes 1800 s");
        _saidNoPeriod = true;
        return static_cast<float>(FallbackPeriodSeconds);
    }
}

int LifeTimer::MaxLife() {
    try {
        return RemoteConfig::GetInitial("max_life");
    } catch (const std::exception& error) {
        // Update asks for this value each frame in the menu, so without the flag a missing entry
        // would log each frame.
        if (!_saidNoMaxLife)
            Debugger::LogWarning(std::string("LifeTimer: ") + error.what() + "; lives fill to 3");
        _saidNoMaxLife = true;
        return FallbackMaxLife;
    }
}

std::shared_ptr<User> LifeTimer::GetUser() {
    // The lookup repeats until a record is found, so a manager that appears after Start is still
    // picked up.
    if (!_user) {
        if (UserManager* manager = UserManager::Instance()) _user = manager->user;
    }
    return _user;
}

void LifeTimer::CheckLifeFill() {
    if (UserManager* manager = UserManager::Instance()) {
        manager->CheckLifeFill();
        return;
    }
    if (!_saidNoFill) Debugger::LogWarning("LifeTimer: no player record; the lives stay as they are");
    _saidNoFill = true;
}

void LifeTimer::Start() {
    // Must precede InitializeRemainingTime, whose refills update the life text only when the scene
    // name is the menu's.
    _sceneName = App::GetScenePlace();
    InitializeRemainingTime();
    if (_sceneName == MenuScene) UpdateLifeAmountText();
    BaseComponent::Start();
}

void LifeTimer::UpdateLifeAmountText() {
    if (_sceneName != MenuScene) return;
    const std::shared_ptr<User> user = GetUser();
    if (!user) return;
    if (plusButton) plusButton->SetActive(user->Life() <= 0);
    if (lifeAmountText) lifeAmountText->SetText(std::to_string(user->Life()));
}

void LifeTimer::InitializeRemainingTime() {
    const std::shared_ptr<User> user = GetUser();
    if (!user) return;
    const float period = MaxTime();
    const engine::DateTime now = TimerController::Now();
    // A default stamp means no period has begun, so one starts now at full length.
    if (user->life_spent_at == engine::DateTime()) {
        _remainingTime = period;
        user->life_spent_at = now;
        return;
    }
    const double elapsed = (now - user->life_spent_at).TotalSeconds();
    if (elapsed < 0) {
        // The clock went back: the period starts again.
        user->life_spent_at = now;
        _remainingTime = period;
        return;
    }
    // With a period of 1800 s and 4000 s elapsed, 4000 / 1800 floors to 2, so at most two refills
    // are tried. A period of zero skips the division.
    const int periods = period > 0 ? static_cast<int>(std::floor(elapsed / period)) : 0;
    for (int i = 0; i < periods && user->Life() < MaxLife(); ++i) {
        CheckLifeFill();
        UpdateLifeAmountText();
    }
    // The stamp is read again because a refill may have moved it.
    _remainingTime = period - static_cast<float>((now - user->life_spent_at).TotalSeconds());
}

void LifeTimer::ShowFull() {
    if (timerText) timerText->SetText(FullText);
    if (lifeAmountText) lifeAmountText->SetText(std::to_string(MaxLife()));
}

void LifeTimer::Update() {
    if (_sceneName != MenuScene) return;
    const std::shared_ptr<User> user = GetUser();
    if (!user) return;
    if (user->Life() >= MaxLife()) {
        ShowFull();
        return;
    }
    _remainingTime -= static_cast<float>(engine::Time::DeltaTime());
    if (_remainingTime <= 0) {
        CheckLifeFill();
        UpdateLifeAmountText();
        InitializeRemainingTime();
        // The refill may have reached the maximum, and then "MAX" replaces the countdown in this
        // same frame.
        if (user->Life() >= MaxLife()) {
            ShowFull();
            return;
        }
    }
    // Without a refill the countdown would run below zero; it rests at 00:00 instead.
    const float shown = std::max(_remainingTime, 0.0f);
    // 125.7 s gives 2 minutes and a remainder of 5.7, floored to 5, so the text is 02:05.
    const int minutes = static_cast<int>(std::floor(shown / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
    if (timerText) timerText->SetText(engine::Format(TimerFormat, minutes, seconds));
}

void LifeTimer::OnApplicationFocus(bool focused) {
    _isPaused = !focused;
    if (!focused) return;
    _sceneName = App::GetScenePlace();
    InitializeRemainingTime();
}

void LifeTimer::OnApplicationPause(bool paused) {
    _isPaused = paused;
}

}  // namespace game
