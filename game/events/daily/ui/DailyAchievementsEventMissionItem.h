#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/events/daily/ui/RewardIconTextPair.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/UIButton.h"

namespace game {

class BaseMission;
class DailyAchievementsGameEvent;
class Reward;

// One mission of the listed day: its icon, title and progress, its one or two rewards and a claim
// button once it is won; a claimed row fades and a row of a day still to come is locked.
class DailyAchievementsEventMissionItem : public framework::BaseUIComponent {
public:
    static constexpr float ClaimedAlpha = 0.85f;
    static constexpr const char* LockedText = "Come back daily to earn more rewards!";
    static constexpr const char* FloatingTextTemplate = "FloatingTextWithBg";

    // A background's light and dark colour.
    struct Look {
        engine::Color light;
        engine::Color dark;
    };

    // Set by the template.
    engine::Ref<UIButton> upperButton;
    engine::Ref<engine::ui::Image> upperButtonImage;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Image> rewardsBg;
    engine::Ref<engine::ui::Image> missionIcon;
    engine::Ref<engine::ui::Text> missionTitleText;
    engine::Ref<framework::TextMeshProSpriteManager> missionTitleIcons;  // optional; the title's inline icons
    engine::Ref<engine::GameObject> plusSign;
    engine::Ref<engine::GameObject> dotLoading;
    std::array<RewardIconTextPair, 2> rewardPairs;
    engine::Ref<engine::GameObject> rewardsContainer;
    engine::Ref<SliderProgress> progress;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<UIButton> claimButton;
    Look normalBg, normalRewardsBg, claimBg, claimRewardsBg;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::GameObject> tickImage;

    std::weak_ptr<DailyAchievementsGameEvent> AchievementsGameEvent;
    bool CanClicked = true;
    engine::Event<DailyAchievementsEventMissionItem&> OnClaimButtonClicked;

    void Initialize(std::shared_ptr<BaseMission> mission, int dayIndex, int missionIndex,
                    const std::vector<std::shared_ptr<Reward>>& rewards);
    void PrepareLocked(bool locked);
    void PrepareClaimed();
    void PrepareClaimReady();
    void PrepareMissionReady();
    void PrepareProgress(const BaseMission& mission);
    void PrepareRewards(const std::vector<std::shared_ptr<Reward>>& rewards);
    void PrepareMission(BaseMission& mission);
    void ResetVisual();

    const std::shared_ptr<BaseMission>& Mission() const { return _mission; }
    int DayIndex() const { return _dayIndex; }
    int MissionIndex() const { return _missionIndex; }
    bool IsLocked() const { return _isLocked; }
    // The claim button as the player sees it: shown and taking taps.
    bool IsClaimShown() const;
    bool IsTickShown() const { return tickImage && tickImage->ActiveSelf(); }

    // The claim button's and the locked cover's presses.
    void ClaimPressed();
    void UpperPressed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Paint(const engine::Ref<engine::ui::Image>& image, const Look& look);

    std::shared_ptr<BaseMission> _mission;
    int _dayIndex = 0;
    int _missionIndex = 0;
    bool _isLocked = false;
    engine::CancellationTokenSource _rewardToken;
    engine::CancellationTokenSource _missionIconToken;
    engine::EventToken _claim = 0, _upper = 0;
};

}  // namespace game
