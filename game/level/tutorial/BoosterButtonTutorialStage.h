#pragma once

#include "engine/core/Ref.h"
#include "game/level/tutorial/TutorialStage.h"

namespace game {

class BoosterButton;
class UIButton;

// A guided free use of one booster at the level it unlocks: a message, then the finger leads to
// the button, whose next use is free and ends the stage.
class BoosterButtonTutorialStage : public TutorialStage {
public:
    // Set by the scene.
    engine::Ref<framework::zui::UIElement> message;
    engine::Ref<UIButton> _tutorialButton;
    engine::Ref<BoosterButton> _boosterButton;

    bool OnBegin() override;
    void End() override;

protected:
    void OnDestroy() override;
    // Whether the board allows the guided use now; false keeps the stage silent.
    virtual bool CanBegin() = 0;
    // After "Got It": lead the player to the button.
    virtual void _Begin() = 0;
    virtual void Unsubscribe();
    void HighlightBooster();

private:
    void TutorialButton_Click();
    void BoosterButton_Executed();

    engine::EventToken _tutorialToken = 0;
    engine::EventToken _executedToken = 0;
};

}  // namespace game
