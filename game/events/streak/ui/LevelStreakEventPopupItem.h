#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "game/events/commands/IDisplayChangeHandler.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/events/ui/EventEndedPanel.h"
#include "game/events/ui/EventSupportPanel.h"

namespace game {

class DisplayedChestItem;
class LevelStreakEvent;
class LevelStreakEventData;
class LevelStreakObjectsComponent;
class Reward;

// The level streak's page: the stage, the streak as lanterns and the stage's chest. After a won
// stage it shows the stage full, grants and flies its reward, then changes to the next stage as a
// step of the popup queue.
class LevelStreakEventPopupItem : public BaseEventPopupItem, public IDisplayChangeHandler {
public:
    static constexpr const char* FirstTimeLockKey = "streak_first_time";

    // Set by the template.
    engine::Ref<engine::ui::Text> stageText;
    engine::Ref<engine::ui::Text> stepText;
    engine::Ref<LevelStreakObjectsComponent> objectsComponent;
    engine::Ref<DisplayedChestItem> chest;
    engine::Ref<BaseEventComingSoon> comingSoon;
    engine::Ref<BaseEventEnded> ended;
    engine::Ref<engine::GameObject> active;
    engine::Ref<engine::GameObject> startPointSign;
    engine::Ref<engine::GameObject> chestAnimation;

    void Show(bool immediate, bool trivial) override;
    void UpdateState() override;
    engine::Task<> OnDisplayChanged() override;
    void SetSignVisibility(bool show);
    bool IsEndPanelOpen() const { return _endPanelOpen; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnInitialized() override;

private:
    engine::Task<> ShowContent();
    engine::Task<> ShowActiveState();
    engine::Task<> HandleNormalProgress();
    engine::Task<> HandleUnclaimedReward(int rewardIndex);
    engine::Task<> InitChest(const std::shared_ptr<Reward>& reward);
    engine::Task<> ChangeDisplay();
    engine::Task<> FirstTimeOpenProcess();
    void OnRewardMoved();
    void PrepareStats(int index, int currentProgress, int stageStepCount);
    void PrepareStatsOnCurrentState();
    void HandleFirstTimeOpen();
    void OpenEndPanel(bool isCompleted);
    bool IsShown() const;
    void SubscribeSupportPanels();
    void UnsubscribeSupportPanels();

    std::weak_ptr<LevelStreakEvent> _levelStreakEvent;
    std::shared_ptr<LevelStreakEventData> _data;
    // What the queue's display-change step holds: it expires with the page.
    std::shared_ptr<IDisplayChangeHandler> _displayHandle;
    bool _endPanelOpen = false;
    engine::EventToken _comingSoonClosed = 0, _comingSoonHelp = 0, _endedHelp = 0;
};

}  // namespace game
