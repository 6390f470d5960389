/*
 * Shows a mission row and turns its presses into a claim or a hint. The page reuses its rows for
 * each day, so Initialize may run many times on one row: it drops the earlier icon request,
 * rewards, fade and tick, then picks one of three looks: claimed, ready to claim or in progress.
 * PrepareLocked(true) lays the cover over that look and has to follow Initialize. ClaimPressed
 * claims through the event and reports to the page only when that succeeded.
 */
#include "game/events/daily/ui/DailyAchievementsEventMissionItem.h"

#include "engine/tasks/Forget.h"
#include "framework/services/FloatingTextService.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/events/daily/ui/RewardCountPairItem.h"
#include "game/events/missions/BaseMission.h"
#include "game/rewards/Reward.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedImageColor.h"

namespace game {
namespace {

void Activate(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Takes a component and switches the object it sits on. A GameObject reference still goes to the
// plain overload above, because a non-template function wins an equal match.
template <class T>
void Activate(const engine::Ref<T>& component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

}  // namespace

void DailyAchievementsEventMissionItem::Start() {
    if (claimButton) _claim = claimButton->Click.Subscribe([this](UIButton&) { ClaimPressed(); }, *this);
    if (upperButton) _upper = upperButton->Click.Subscribe([this](UIButton&) { UpperPressed(); }, *this);
}

void DailyAchievementsEventMissionItem::OnDestroy() {
    _rewardToken.Cancel();
    _missionIconToken.Cancel();
    if (claimButton) claimButton->Click.Unsubscribe(_claim);
    if (upperButton) upperButton->Click.Unsubscribe(_upper);
    _claim = _upper = 0;
    BaseUIComponent::OnDestroy();
}

void DailyAchievementsEventMissionItem::Initialize(std::shared_ptr<BaseMission> mission, int dayIndex,
                                                   int missionIndex,
                                                   const std::vector<std::shared_ptr<Reward>>& rewards) {
    _mission = std::move(mission);
    _dayIndex = dayIndex;
    _missionIndex = missionIndex;
    _rewardToken.Cancel();
    _rewardToken = engine::CancellationTokenSource();
    PrepareRewards(rewards);
    // The former mission's icon request is cancelled before a new source is made; PrepareMission
    // hands out this source's token, so it must not be the cancelled one.
    _missionIconToken.Cancel();
    _missionIconToken = engine::CancellationTokenSource();
    if (_mission) PrepareMission(*_mission);
    ResetVisual();
    if (!_mission) return;
    if (_mission->IsClaimed()) {
        PrepareClaimed();
        // Claimed missions sink below the others until the next listing.
        GetGameObject().SetAsLastSibling();
    } else if (_mission->IsCompleted()) {
        PrepareClaimReady();
    } else {
        PrepareMissionReady();
        PrepareProgress(*_mission);
    }
}

void DailyAchievementsEventMissionItem::PrepareRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
    for (std::size_t k = 0; k < rewardPairs.size(); ++k) {
        // Old icons must go at once: the loop below runs until the slot has no children, and a
        // deferred destroy would never let it end. A slot with no reward this time is emptied too.
        engine::RectTransform* slot = rewardPairs[k].Icon.Get();
        if (!slot) continue;
        while (slot->GetGameObject().ChildCount() > 0) engine::DestroyImmediate(slot->GetGameObject().Child(0));
        if (k < rewards.size()) RewardCountPairItem::CreateView(rewards[k], *slot);
    }
    // The second slot and the plus sign appear from two rewards on; a third reward would have no
    // slot and is not drawn.
    const bool two = rewards.size() >= 2;
    Activate(rewardPairs[1].parent, two);
    Activate(plusSign, two);
}

void DailyAchievementsEventMissionItem::PrepareMission(BaseMission& mission) {
    if (missionTitleIcons)
        missionTitleIcons->SetText(mission.GetMissionTitle());
    else if (missionTitleText)
        missionTitleText->SetText(mission.GetMissionTitle());
    auto loading = mission.SetIcon(missionIcon, _missionIconToken.Token(), dotLoading);
    engine::Forget(std::move(loading).BindTo(*this), "MissionItem.Icon");
}

void DailyAchievementsEventMissionItem::ResetVisual() {
    // A reused row would otherwise keep a claimed mission's fade and tick. This runs before the
    // state looks because PrepareClaimed sets both again.
    SetAlpha(1);
    Activate(tickImage, false);
    Activate(lockedImage, false);
}

void DailyAchievementsEventMissionItem::Paint(const engine::Ref<engine::ui::Image>& image, const Look& look) {
    if (!image) return;
    // The themed component gets both colours as well, or it would still hold those of the row's
    // former state.
    if (auto* themed = image->GetComponent<ThemedImageColor>()) {
        themed->light = look.light;
        themed->dark = look.dark;
    }
    image->SetColor(ThemeManager::Current() == ThemeMode::Dark ? look.dark : look.light);
}

void DailyAchievementsEventMissionItem::PrepareClaimed() {
    Activate(rewardsContainer, false);
    Activate(progress, false);
    SetAlpha(ClaimedAlpha);
    Paint(bg, normalBg);
    Paint(rewardsBg, normalRewardsBg);
    Activate(claimButton, false);
    Activate(tickImage, true);
}

void DailyAchievementsEventMissionItem::PrepareClaimReady() {
    Paint(bg, claimBg);
    Paint(rewardsBg, claimRewardsBg);
    Activate(progress, false);
    Activate(claimButton, true);
    // Also brings back the rewards and a pressable claim button, which an earlier claimed or
    // locked listing of this row had turned off.
    PrepareLocked(false);
}

void DailyAchievementsEventMissionItem::PrepareMissionReady() {
    Paint(bg, normalBg);
    Paint(rewardsBg, normalRewardsBg);
    Activate(progress, true);
    Activate(claimButton, false);
    PrepareLocked(false);
}

void DailyAchievementsEventMissionItem::PrepareProgress(const BaseMission& mission) {
    const float max = static_cast<float>(mission.Count());
    // Progress beyond the target is capped, so 7 of 5 reads "5/5" and the bar stays within its
    // range.
    const float value = static_cast<float>(std::min(mission.Progress(), mission.Count()));
    if (progress) progress->Initialize(value, 0, max);
    if (progressText) progressText->SetText(std::to_string(static_cast<int>(value)) + "/" + std::to_string(mission.Count()));
}

void DailyAchievementsEventMissionItem::PrepareLocked(bool locked) {
    Activate(lockedImage, locked);
    Activate(rewardsContainer, !locked);
    if (claimButton) claimButton->SetInteractable(!locked);
    _isLocked = locked;
    // While locked, the cover takes the taps and UpperPressed answers with the hint; ClaimPressed
    // tests _isLocked as well.
    Activate(upperButton, locked);
    if (upperButtonImage) upperButtonImage->SetRaycastTarget(locked);
}

bool DailyAchievementsEventMissionItem::IsClaimShown() const {
    return claimButton && claimButton->GetGameObject().ActiveInHierarchy() && claimButton->Interactable();
}

void DailyAchievementsEventMissionItem::ClaimPressed() {
    if (!CanClicked || _isLocked || !_mission || !_mission->IsCompleted() || _mission->IsClaimed()) return;
    const std::shared_ptr<DailyAchievementsGameEvent> gameEvent = AchievementsGameEvent.lock();
    if (!gameEvent) return;
    // Marks and grants land together; a failed grant leaves the row claimable.
    if (!gameEvent->ClaimMission(_missionIndex, _dayIndex)) return;
    // The row changes its look where it stands. It sinks below the others only when Initialize
    // lists it again.
    PrepareClaimed();
    OnClaimButtonClicked.Raise(*this);
}

void DailyAchievementsEventMissionItem::UpperPressed() {
    if (!_isLocked) return;
    framework::FloatingTextService::Show(LockedText, FloatingTextTemplate, GetRectTransform().Position());
}

}  // namespace game
