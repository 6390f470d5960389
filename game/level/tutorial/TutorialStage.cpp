/*
 * Holds the life cycle shared by the stages: Initialize stores the manager and calls Begin, Begin
 * turns tutorial mode on if OnBegin agrees, and End records completion and tells the manager. It
 * also shows messages after a delay with input locked. _lockHeld pairs each disable of the event
 * system with one enable, whether the wait finishes, Show is called again or the stage is
 * destroyed.
 */
#include "game/level/tutorial/TutorialStage.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/app/App.h"
#include "game/level/LevelManager.h"
#include "game/level/tutorial/TutorialManager.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

// Black at 190/255 behind a message; clear, but still catching taps, while a tile is pointed at.
constexpr engine::Color DimColor = engine::Color::FromBytes(0, 0, 0, 190);
constexpr engine::Color ClearColor = engine::Color::Clear();

}  // namespace

void TutorialStage::Initialize(TutorialManager& manager) {
    // Stored before Begin, since Level(), Manager() and DimBackground all depend on it.
    _manager = &manager;
    if (_key.empty()) {
        Silent("it has no key, so it could never be marked as seen");
        return;
    }
    if (!IsCompleted()) Begin();
}

void TutorialStage::Begin() {
    if (_key.empty() || IsCompleted() || !_manager) return;
    // The background is switched on only after OnBegin accepts, so a tint chosen there is in place
    // before it appears.
    if (OnBegin()) _manager->StartTutorial();
}

void TutorialStage::End() {
    // The key is written before Ended is raised, because the manager destructs the stage in
    // response.
    DeviceStore::Keys().SetInt(_key, 1);
    Ended.Raise(*this);
}

bool TutorialStage::IsCompleted() const {
    // Without a key nothing counts as completed; Initialize and Begin refuse such a stage
    // separately.
    return !_key.empty() && DeviceStore::Keys().GetInt(_key) != 0;
}

LevelManager* TutorialStage::Level() const {
    return _manager ? _manager->GetLevelManager() : nullptr;
}

bool TutorialStage::Silent(const std::string& why) const {
    framework::Debugger::LogWarning(std::string(LockKey()) + " on " + GetGameObject().Path() +
                                    " stays silent: " + why);
    return false;
}

void TutorialStage::HideMessage(framework::zui::UIElement* message) {
    if (message) message->ChangeVisibilityImmediate(false);
}

void TutorialStage::DimBackground(bool dim) {
    if (_manager && _manager->tutorialBackground)
        _manager->tutorialBackground->SetColor(dim ? DimColor : ClearColor);
}

void TutorialStage::Show(framework::zui::UIElement& message) {
    // Gives back a lock left from an earlier Show, so one stage holds at most one.
    ReleaseLock();
    App::DisabledEventSystem(LockKey());
    _lockHeld = true;
    // Binding the task to the stage ends the wait with it; OnDestroy then returns the lock.
    engine::Forget(ShowAsync(&message).BindTo(*this), std::string(LockKey()) + ".Show");
}

engine::Task<> TutorialStage::ShowAsync(engine::Ref<framework::zui::UIElement> message) {
    co_await engine::Delay(MessageDelay);
    if (message) message->ChangeVisibility(true);
    // Outside the check on purpose: input must come back even if the message vanished during the
    // delay.
    ReleaseLock();
}

void TutorialStage::ReleaseLock() {
    if (!_lockHeld) return;
    // Cleared first, so repeated calls do nothing and the event system is enabled once per lock.
    _lockHeld = false;
    // The scene may be going down with the stage.
    if (App::Instance()) App::EnabledEventSystem(LockKey());
}

void TutorialStage::OnDestroy() {
    // Destroyed during the wait (the level was left): the wait never resumes, so give input back.
    ReleaseLock();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
