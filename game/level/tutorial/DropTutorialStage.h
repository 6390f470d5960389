#pragma once

#include "engine/core/Ref.h"
#include "game/level/tutorial/TutorialStage.h"

namespace game {

class UIButton;

// Explains, on the first level with tiles in reserve, that words drop in as groups are found.
class DropTutorialStage : public TutorialStage {
public:
    // Set by the scene.
    engine::Ref<framework::zui::UIElement> message;
    engine::Ref<UIButton> _tutorialButton;

    const char* LockKey() const override { return "DropTutorialStage"; }
    bool OnBegin() override;
    void End() override;

private:
    engine::EventToken _tutorialToken = 0;
};

}  // namespace game
