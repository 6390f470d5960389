#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/layout/AutoActiveScrollComponent.h"
#include "game/events/GameEvent.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/events/ui/EventRewardWinPopupItem.h"
#include "game/events/ui/EventSupportPanel.h"
#include "game/events/wordpoints/WordPointEventData.h"
#include "game/events/wordpoints/ui/WordPointMissionsComponent.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {

class WordPointEvent;

// The word points page: the steps as a column, a bar for the current step with its reward, and
// the end view. Each showing of a running event grants the steps reached since the last showing,
// climbs the bar through them and then lists the granted rewards in the reward panel.
class WordPointEventPopupItem : public BaseEventPopupItem {
public:
    // Bar speed in tokens per second.
    static constexpr float BarSpeed = 3.2f;
    static constexpr double StepPause = 0.1;
    static constexpr const char* CompletedTitle = "Completed!";
    static constexpr const char* CompletedDescription = "Well done,\nyou collected all flowers!";
    static constexpr const char* LostTitle = "Time is up!";
    static constexpr const char* LostDescription = "Don't be upset,\ntry next time.";

    // Set by the template; all optional.
    engine::Ref<WordPointMissionsComponent> missions;
    engine::Ref<engine::ui::ContentSizeFitter> missionsFitter;
    engine::Ref<engine::ui::VerticalLayoutGroup> missionsLayout;
    engine::Ref<framework::AutoActiveScrollComponent> missionsScrollView;
    engine::Ref<engine::GameObject> missionTimerGO;
    engine::Ref<SliderProgress> progress;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> rewardCountText;
    engine::Ref<engine::ui::Text> missionTimer;
    std::shared_ptr<engine::render::Sprite> endTopFrameSprite;
    std::shared_ptr<engine::render::Sprite> lostStateSprite;
    engine::Ref<engine::ui::Image> endContainerImage;
    engine::Ref<engine::ui::Image> topFrame;
    engine::Ref<engine::GameObject> endContainer;
    engine::Ref<engine::GameObject> activeStateContainer;
    engine::Ref<engine::ui::Text> endedTitle;
    engine::Ref<engine::ui::Text> endedDescription;
    engine::Ref<BaseEventComingSoon> eventComingSoon;
    engine::Ref<UIElementGroupAnimationComponent> activeElementsContainerUI;
    engine::Ref<EventRewardWinPopupItem> rewardPopup;

    void Show(bool immediate, bool trivial) override;
    void StartEvent() override;
    void UpdateState() override;
    // Shows the coming-soon panel a frame later over hidden active elements.
    void ShowComingSoon();
    // The end view when the event has ended or is completed.
    void PrepareEnded();
    bool IsAnimating() const { return _animating; }

protected:
    void OnDestroy() override;
    void OnClosed() override;
    void OnInitialized() override;

private:
    engine::Task<> ShowActive();
    engine::Routine ComingSoon();
    void HandleCloseButton();
    bool TryPlayProgressAnimation();
    // The rewards actually granted by this claim; a reward whose grant failed still waits.
    Rewards ClaimCompletedRewards();
    engine::Task<> AnimateProgress(GameEvent::ProgressValue current, LastProgressUpdate last, Rewards rewards);
    void InitializeProgressBar(const LastProgressUpdate& last);
    engine::Task<> AnimateCompletedStep(int stepIndex, float from, int max);
    engine::Task<> AnimateCurrentStep(GameEvent::ProgressValue current);
    engine::Task<bool> Climb(float from, float to, engine::tween::Ease ease);
    void ShowBar(float value, float max);
    engine::Task<> PrepareMissions();
    void EnableMissionLayout(bool enabled);
    void InitializeScrollItems();
    engine::Task<> PrepareCurrentMissionProgress(GameEvent::ProgressValue current);
    void OpenRewardPanel(const Rewards& rewards);
    void HandleRewardPopup(const Rewards& rewards);
    void OnRewardCollectCompleted();
    void EndEvent();
    void OnSupportPanelClosed();
    void Cleanup();
    void UnhookRewardPanel();

    std::shared_ptr<WordPointEvent> _event;
    std::shared_ptr<WordPointEventData> _data;
    bool _animating = false;
    engine::EventToken _comingSoonClosed = 0, _rewardCollected = 0;
};

}  // namespace game
