#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/UIButton.h"

namespace game {

class DailyAchievementsEventData;
class DailyAchievementsEventDayButton;
class DailyAchievementsEventMissionItem;
class DailyAchievementsGameEvent;
class ItemsBubbleComponent;
class RewardCountPairItem;

// The daily-achievements page: seven day buttons, the selected day's missions, the points bar
// with its progress rewards and the chest, and, once the event has ended, the end view.
class DailyAchievementsEventPopupItem : public BaseEventPopupItem {
public:
    static constexpr float BarTweenSeconds = 0.4f;
    // The markers sit this many points further along than their even spacing.
    static constexpr float MarkerShift = 20;
    static constexpr float BubbleWidth = 90;

    // Set by the template.
    engine::Prefab missionItemTemplate;
    engine::Prefab rewardCountPairTemplate;
    engine::Ref<SliderProgress> sliderProgress;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> maxPointsText;
    // Spans the bar; the progress rewards are placed on it at their markers.
    engine::Ref<engine::RectTransform> rewardsLayout;
    engine::Ref<ItemsBubbleComponent> bubble;
    engine::Ref<UIButton> infoButton;
    engine::Ref<ItemsBubbleComponent> progressBubble;
    engine::Ref<engine::RectTransform> rewardEnd;
    // Lays the rows out top to bottom.
    engine::Ref<engine::GameObject> missionsFitter;
    std::vector<engine::Ref<DailyAchievementsEventDayButton>> dayButtons;
    float duration = 0.25f;
    float delay = 0.06f;
    engine::tween::Ease ease = engine::tween::Ease::OutBack;
    engine::Ref<engine::GameObject> endContainerElementsGroup;

    // The bar position of the points: the progress rewards evenly spaced whatever their counts.
    static float CalculateVisualFillAmount(int points, const std::vector<int>& counts, int max);
    static float GetVisualPositionForReward(int rewardIndex, int rewardCount, int max, bool addOvershoot);
    float CalculateVisualFillAmount(int points) const;

    void Show(bool immediate, bool trivial) override;
    engine::RectTransform* RewardEnd() const { return rewardEnd.Get(); }

    void OnDayButtonClick(int index);
    int LastDay() const { return _lastDay; }
    int CurrentDisplayingDay() const { return _currentDisplayingDay; }
    const std::vector<engine::Ref<DailyAchievementsEventMissionItem>>& MissionItems() const { return _currentMissionItems; }
    const std::vector<engine::Ref<RewardCountPairItem>>& RewardCountPairItems() const { return _rewardCountPairItems; }

protected:
    void OnInitialized() override;
    void OnClosed() override;
    void OnDestroy() override;

private:
    void CreateRewardCountPairItems();
    void SetPointsText();
    void CreateMissionItems();
    void PrepareMissions(int day);
    void PrepareProgress();
    void SelectDayButton(int index);
    void PrepareButtonsNotificationStatus();
    void PrepareButtonsLockedStatus();
    void ResetSiblingIndexes();
    void SetClickable(bool clickable);
    void MissionItemOnClaimButtonClicked();
    void AchievementsGameEventOnCollected();
    void OnProgressRewardClaimed(int index);
    void InfoButtonOnClick();
    void Reward_Click(UIButton& button);
    void Unhook();
    std::vector<int> Counts() const;

    std::weak_ptr<DailyAchievementsGameEvent> _achievementsGameEvent;
    std::shared_ptr<DailyAchievementsEventData> _achievementsEventData;
    int _lastDay = 0;
    int _currentDisplayingDay = -1;
    std::vector<engine::Ref<DailyAchievementsEventMissionItem>> _currentMissionItems;
    std::vector<engine::Ref<RewardCountPairItem>> _rewardCountPairItems;
    std::vector<engine::tween::TweenHandle> _tweens;
    engine::tween::TweenHandle _barTween;
    engine::CancellationTokenSource _progressRewardTokenSource;
    std::vector<engine::EventToken> _dayTokens;
    std::vector<engine::EventToken> _rowTokens;
    std::vector<engine::EventToken> _pairTokens;
    engine::EventToken _collected = 0, _anyMission = 0, _progressClaimed = 0, _info = 0;
    bool _hooked = false;
    bool _burstPlayed = false;
};

}  // namespace game
