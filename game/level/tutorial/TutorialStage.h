#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/UIElement.h"

namespace game {

class LevelManager;
class TutorialManager;

// One one-time tutorial stage under the TutorialManager. Once ended it stores 1 under its key in
// the device store and never begins again on this device.
class TutorialStage : public framework::BaseUIComponent {
public:
    static constexpr double MessageDelay = 0.5;

    engine::Event<TutorialStage&> Ended;

    // Set by the scene: the completion key.
    std::string _key;

    const std::string& Key() const { return _key; }
    // The key of this stage's input lock while its message waits: its class name.
    virtual const char* LockKey() const = 0;

    // Keeps the manager and begins when the key is not set.
    virtual void Initialize(TutorialManager& manager);
    // Tutorial mode on when the key is still unset and the stage's condition holds.
    void Begin();
    // Stores the key, then raises Ended.
    virtual void End();
    // The stage's condition and set-up; false leaves it silent for this level.
    virtual bool OnBegin() = 0;
    bool IsCompleted() const;
    // The message is waiting to show, with input locked.
    bool IsShowing() const { return _lockHeld; }

protected:
    void OnDestroy() override;

    TutorialManager* Manager() const { return _manager.Get(); }
    // The manager's level controller; logs and gives none when the scene set none.
    LevelManager* Level() const;
    // Input locked under LockKey, half a second, the message shown, input back.
    void Show(framework::zui::UIElement& message);
    // Logs why the stage stays silent and answers false.
    bool Silent(const std::string& why) const;
    // Hidden at once and switched off, so its button no longer takes taps.
    static void HideMessage(framework::zui::UIElement* message);
    // The background tinted for a message; the level behind it dims.
    void DimBackground(bool dim);

private:
    engine::Task<> ShowAsync(engine::Ref<framework::zui::UIElement> message);
    void ReleaseLock();

    engine::Ref<TutorialManager> _manager;
    bool _lockHeld = false;
};

}  // namespace game
