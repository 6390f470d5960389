#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

class LevelManager;
class TutorialStage;

// Owns the dim background and the pointing finger of the level scene's one-time tutorials. It
// collects the stages placed under it, drops those this device has seen, and lets the others
// decide once the level is in play whether they begin.
class TutorialManager : public framework::BaseComponent {
public:
    // Drawn and tapped above the background while highlighted.
    static constexpr int HighlightSortingOrder = 201;
    static constexpr double FingerMoveSeconds = 0.6;

    // Set by the scene.
    engine::Ref<LevelManager> _levelManager;
    // The finger; none runs the stages without one.
    engine::Ref<engine::RectTransform> fingerImage;
    engine::Ref<engine::ui::Image> tutorialBackground;
    float scaleUpSize = 1.2f;
    // One half of the finger's pulse.
    float duration = 0.5f;

    // A tutorial stage is running; the level then leaves the Hint's free state alone.
    static bool IsActive();

    LevelManager* GetLevelManager() const { return _levelManager.Get(); }
    // The stages not yet ended, in hierarchy order.
    std::vector<TutorialStage*> Stages() const;

    // Background on, finger parked at the bottom-left corner, tutorial mode on.
    void StartTutorial();
    // Tutorial mode off: the finger goes home under the background, which hides.
    void StopTutorial();
    // Lifts the component above the background and sends the finger to point at it.
    void PrepareSortingAndFinger(framework::BaseUIComponent& item);

protected:
    void OnStarted() override;
    void OnDestroy() override;

private:
    void InitializeStages();
    void Tutorial_Ended(TutorialStage& stage);
    // The finger pulses only while it points: parked out of sight it stays still, so a level
    // waiting on the walkthrough draws nothing.
    void StopPulse();

    std::vector<engine::Ref<TutorialStage>> _stages;
    std::vector<std::pair<engine::Ref<TutorialStage>, engine::EventToken>> _endedTokens;
    engine::EventToken _levelCreatedToken = 0;
    engine::tween::TweenHandle _pulse;
    engine::tween::TweenHandle _fingerMove;
};

}  // namespace game
