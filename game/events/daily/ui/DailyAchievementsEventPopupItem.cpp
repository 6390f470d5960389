/*
 * Runs the page of a daily-achievements event: day buttons, mission rows and a points bar with
 * rewards above it. OnInitialized builds the reward items, but makes rows and event subscriptions
 * only while the event is running; Show then fills them in. A successful claim in a row blocks
 * further claims, and the event's Collected signal moves the bar and lifts the block once the bar
 * arrives. _lastDay, the newest open day, decides what is locked, so Show sets it before the other
 * steps read it. Unhook releases the subscriptions on closing and on destruction.
 */
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/tasks/Forget.h"
#include "engine/tween/Tweens.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/chests/BaseChestReward.h"
#include "game/events/GameEventPeriod.h"
#include "game/events/daily/DailyAchievementsEventData.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/events/daily/ui/DailyAchievementsEventDayButton.h"
#include "game/events/daily/ui/DailyAchievementsEventMissionItem.h"
#include "game/events/daily/ui/RewardCountPairItem.h"
#include "game/events/missions/BaseMission.h"
#include "game/rewards/RewardComponent.h"

namespace game {

// Markers are spaced evenly by index, whatever number of points each reward needs. With 4 rewards
// and a max of 100 they fall at 20, 40, 60 and 80; addOvershoot moves each by MarkerShift, and the
// result never exceeds max.
float DailyAchievementsEventPopupItem::GetVisualPositionForReward(int rewardIndex, int rewardCount, int max,
                                                                 bool addOvershoot) {
    const float m = static_cast<float>(max);
    float position = static_cast<float>(rewardIndex + 1) / static_cast<float>(rewardCount + 1) * m;
    if (addOvershoot) position += MarkerShift;
    return std::min(position, m);
}

// Turns points into a bar position, so that the fill meets a reward's marker just when its count
// is reached, although markers are evenly spaced and counts need not be. Take counts 10 and 30
// with a max of 60: the markers stand at 20 and 40, each plus the shift s. Then 5 points fill half
// of 20 + s, and 20 points, midway between the counts, give 30 + s. The counts have to be in
// ascending order.
float DailyAchievementsEventPopupItem::CalculateVisualFillAmount(int points, const std::vector<int>& counts, int max) {
    const int n = static_cast<int>(counts.size());
    // Without rewards there is no marker to aim at, so the bar stays empty whatever the points.
    if (n == 0) return 0;
    const float p = static_cast<float>(points);
    const float m = static_cast<float>(max);
    const auto pos = [&](int i) { return GetVisualPositionForReward(i, n, max, true); };
    const float first = static_cast<float>(counts.front());
    if (p <= first) return pos(0) * p / first;
    const float last = static_cast<float>(counts.back());
    // Beyond the last reward, the rest of the bar is shared out over the remaining points: with a
    // last count of 30 and a max of 60, 45 points land halfway between the last marker and the
    // end.
    if (p >= last) {
        // At Max the last count and Max are apart by the validation's rule; guard all the same.
        const float span = m - last;
        return span > 0 ? pos(n - 1) + (p - last) / span * (m - pos(n - 1)) : m;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const float from = static_cast<float>(counts[static_cast<std::size_t>(i)]);
        const float to = static_cast<float>(counts[static_cast<std::size_t>(i) + 1]);
        // The first count above p ends the segment that holds p. A count equal to p is passed over
        // and becomes the start of the next segment, which puts the fill exactly on its marker.
        if (to <= p) continue;
        const float t = std::clamp(to > from ? (p - from) / (to - from) : 1.0f, 0.0f, 1.0f);
        return pos(i) + (pos(i + 1) - pos(i)) * t;
    }
    return m;
}

// Keeps the order of the event's reward list, so entry i belongs to marker i on the bar. An
// expired event gives an empty list.
std::vector<int> DailyAchievementsEventPopupItem::Counts() const {
    std::vector<int> counts;
    if (const auto gameEvent = _achievementsGameEvent.lock()) {
        for (const auto& pair : gameEvent->GetEventRewardsCountPairList()) counts.push_back(pair.Co);
    }
    return counts;
}

float DailyAchievementsEventPopupItem::CalculateVisualFillAmount(int points) const {
    const auto gameEvent = _achievementsGameEvent.lock();
    return gameEvent ? CalculateVisualFillAmount(points, Counts(), gameEvent->Max) : 0;
}

void DailyAchievementsEventPopupItem::OnInitialized() {
    BaseEventPopupItem::OnInitialized();
    const auto gameEvent = std::dynamic_pointer_cast<DailyAchievementsGameEvent>(Event());
    _achievementsGameEvent = gameEvent;
    _achievementsEventData = gameEvent ? gameEvent->TypedData() : nullptr;
    if (!gameEvent || !_achievementsEventData) return;
    for (std::size_t i = 0; i < dayButtons.size(); ++i) {
        if (!dayButtons[i]) continue;
        // The index counts from 0 and the label from 1: button 0 reads "1".
        dayButtons[i]->Index = static_cast<int>(i);
        dayButtons[i]->SetText(std::to_string(i + 1));
    }
    // Has to be renewed before the reward items are made, as each of them loads with this source's
    // token.
    _progressRewardTokenSource = engine::CancellationTokenSource();
    CreateRewardCountPairItems();
    SetPointsText();
    std::optional<GameEventPeriod> period = gameEvent->GetPeriod();
    // Outside the running state the page keeps its reward items and points text but gets no
    // mission rows, day clicks or event subscriptions, and _hooked stays false.
    if (!period || period->GetState() != GameEventState::Start) return;
    for (const auto& button : dayButtons) {
        if (!button) continue;
        _dayTokens.push_back(button->OnDayButtonClick.Subscribe([this](int index) { OnDayButtonClick(index); }, *this));
    }
    CreateMissionItems();
    gameEvent->SetQueueEmpty();
    _collected = gameEvent->Collected.Subscribe([this](GameEvent&) { AchievementsGameEventOnCollected(); }, *this);
    _anyMission = gameEvent->OnAnyMissionClaimedOrCompleted.Subscribe([this] { PrepareButtonsNotificationStatus(); },
                                                                      *this);
    _progressClaimed = gameEvent->OnProgressRewardClaimed.Subscribe([this](int i) { OnProgressRewardClaimed(i); }, *this);
    if (infoButton) _info = infoButton->Click.Subscribe([this](UIButton&) { InfoButtonOnClick(); }, *this);
    // Tells Unhook that the three event tokens were really handed out.
    _hooked = true;
}

void DailyAchievementsEventPopupItem::CreateRewardCountPairItems() {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!rewardsLayout || !gameEvent) return;
    const auto& pairs = gameEvent->GetEventRewardsCountPairList();
    const std::vector<int> states = _achievementsEventData->ProgressRewards();
    const float width = rewardsLayout->SizeDelta().x;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto* item = engine::Instantiate<RewardCountPairItem>(rewardCountPairTemplate, &rewardsLayout->GetGameObject());
        if (!item) continue;
        const int index = static_cast<int>(i);
        item->Index = index;
        // Each progress reward stands over its marker on the bar.
        const float at = GetVisualPositionForReward(index, static_cast<int>(pairs.size()), gameEvent->Max, true) /
                         static_cast<float>(gameEvent->Max);
        // The offset is measured from the middle of the layout: a marker at a quarter of the bar
        // on a width of 400 gives -100.
        item->GetRectTransform().SetAnchoredPosition({(at - 0.5f) * width, 0});
        _pairTokens.push_back(item->OnRewardDisplayButtonClicked.Subscribe([this](UIButton& b) { Reward_Click(b); }, *this));
        // The saved states may be fewer than the rewards; a reward without a state counts as
        // unclaimed.
        const bool claimed = i < states.size() && states[i] == static_cast<int>(EventProgressState::Claim);
        auto loading = item->SetAsync(pairs[i].Rw, pairs[i].Co, claimed, _progressRewardTokenSource.Token());
        engine::Forget(std::move(loading).BindTo(*item), "RewardCountPairItem.SetAsync");
        _rewardCountPairItems.emplace_back(item);
    }
}

void DailyAchievementsEventPopupItem::SetPointsText() {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!gameEvent || !_achievementsEventData) return;
    const int points = _achievementsEventData->GetPoints();
    if (maxPointsText) maxPointsText->SetText(std::to_string(gameEvent->Max));
    // Whole points, not the bar's position.
    if (progressText) progressText->SetText(std::to_string(points) + "/" + std::to_string(gameEvent->Max));
}

void DailyAchievementsEventPopupItem::CreateMissionItems() {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!missionsFitter || !gameEvent) return;
    // Every day has as many missions as the first; the rows serve them all.
    const std::size_t count = gameEvent->GetMissionsOfDay(0).size();
    // Rows are made once here, still without a mission. PrepareMissions fills the same rows again
    // for each day that is picked.
    for (std::size_t j = 0; j < count; ++j) {
        auto* row = engine::Instantiate<DailyAchievementsEventMissionItem>(missionItemTemplate, missionsFitter.Get());
        if (!row) continue;
        // ClaimPressed does nothing without the event, so the row gets it before it can be tapped.
        row->AchievementsGameEvent = gameEvent;
        _rowTokens.push_back(row->OnClaimButtonClicked.Subscribe(
            [this](DailyAchievementsEventMissionItem&) { MissionItemOnClaimButtonClicked(); }, *this));
        _currentMissionItems.emplace_back(row);
    }
}

void DailyAchievementsEventPopupItem::Show(bool immediate, bool trivial) {
    BaseEventPopupItem::Show(immediate, trivial);
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!gameEvent) return;
    std::optional<GameEventPeriod> period = gameEvent->GetPeriod();
    // An ended event shows its final progress and plain day buttons. Missions are not listed and
    // ClaimProgressRewards is not called on this path.
    if (period && period->GetState() == GameEventState::End) {
        if (endContainerElementsGroup) endContainerElementsGroup->SetActive(true);
        if (closeButton) closeButton->GetGameObject().SetActive(false);
        PrepareProgress();
        for (const auto& button : dayButtons) {
            if (button) button->SetEnded();
        }
        return;
    }
    if (endContainerElementsGroup) endContainerElementsGroup->SetActive(false);
    // Turns a count of days into an index: 3 active days give 2. A count of 0 still gives 0, and a
    // count past the event's length stays on the final day.
    _lastDay = std::clamp(gameEvent->GetActiveDaysCount() - 1, 0, DailyAchievementsGameEvent::DayCount - 1);
    PrepareMissions(_lastDay);
    PrepareProgress();
    SelectDayButton(_lastDay);
    PrepareButtonsNotificationStatus();
    PrepareButtonsLockedStatus();
    // What was reached while the page was closed is granted now.
    gameEvent->ClaimProgressRewards();
}

// Puts the bar straight at the current points; AchievementsGameEventOnCollected is the animated
// counterpart. The bar runs from 0 to Max, but its value is a marker position and not the points
// themselves.
void DailyAchievementsEventPopupItem::PrepareProgress() {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!gameEvent || !_achievementsEventData) return;
    if (sliderProgress) {
        sliderProgress->Initialize(CalculateVisualFillAmount(_achievementsEventData->GetPoints()), 0,
                                   static_cast<float>(gameEvent->Max));
    }
    SetPointsText();
}

void DailyAchievementsEventPopupItem::SelectDayButton(int index) {
    for (std::size_t i = 0; i < dayButtons.size(); ++i) {
        if (dayButtons[i]) dayButtons[i]->SetSelected(static_cast<int>(i) == index);
    }
}

void DailyAchievementsEventPopupItem::PrepareButtonsNotificationStatus() {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!gameEvent) return;
    for (std::size_t i = 0; i < dayButtons.size(); ++i) {
        // A day after _lastDay is given 0 without asking the event, so a locked button carries
        // neither a count nor a tick.
        const int day = static_cast<int>(i);
        if (dayButtons[i])
            dayButtons[i]->SetClaimableMissionAmount(day > _lastDay ? 0 : gameEvent->ClaimableMissionAmountOnDay(day));
    }
}

void DailyAchievementsEventPopupItem::PrepareButtonsLockedStatus() {
    for (std::size_t i = 0; i < dayButtons.size(); ++i) {
        const int day = static_cast<int>(i);
        // With _lastDay at 2, buttons 0 to 2 are open and the later ones locked. Only button 2 may
        // play the burst, and only on the first pass over a page for which IsAutoShowed holds.
        if (dayButtons[i]) dayButtons[i]->SetLocked(day > _lastDay, day == _lastDay && IsAutoShowed() && !_burstPlayed);
    }
    // Shown again when the help page closes: today has been unlocked already.
    _burstPlayed = true;
}

// There is no lock test here: a day still to come can be picked, and PrepareMissions lists it with
// locked rows. A tap on the day already shown is ignored, so its rows do not grow in again.
void DailyAchievementsEventPopupItem::OnDayButtonClick(int index) {
    if (index == _currentDisplayingDay) return;
    SelectDayButton(index);
    PrepareMissions(index);
}

// Undoes the sinking of claimed rows from the previous listing, so that row i is child i again
// before the new day is filled in.
void DailyAchievementsEventPopupItem::ResetSiblingIndexes() {
    for (std::size_t i = 0; i < _currentMissionItems.size(); ++i) {
        if (_currentMissionItems[i]) _currentMissionItems[i]->GetGameObject().SetSiblingIndex(static_cast<int>(i));
    }
}

void DailyAchievementsEventPopupItem::PrepareMissions(int day) {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!gameEvent) return;
    _currentDisplayingDay = day;
    ResetSiblingIndexes();
    // A day listed mid-appearance starts from rows at full size.
    for (auto& tween : _tweens) tween.Kill(true);
    // The finished tweens are dropped so the list holds just those of the current listing.
    _tweens.clear();
    const auto chunk = gameEvent->GetChunkOfMissions(day);
    const auto rewards = gameEvent->GetDayRewardsList(day);
    for (std::size_t j = 0; j < chunk.size() && j < _currentMissionItems.size(); ++j) {
        DailyAchievementsEventMissionItem* row = _currentMissionItems[j].Get();
        if (!row) continue;
        // Initialize may move a claimed row to the end: rows A, B, C with A claimed end up as B,
        // C, A. This loop is not disturbed, because it walks _currentMissionItems and not the
        // children.
        row->Initialize(chunk[j], day, static_cast<int>(j), j < rewards.size() ? rewards[j] : std::vector<std::shared_ptr<Reward>>{});
        // The row starts at no size and stays so until its own delay has passed and its tween
        // begins.
        row->GetRectTransform().SetLocalScale({0, 0, 1});
        row->GetGameObject().SetActive(true);
        // Must follow Initialize, which unlocks an unclaimed row and would undo the lock if it ran
        // later.
        if (day > _lastDay) row->PrepareLocked(true);
    }
    if (!missionsFitter) return;
    // The rows grow in one after another, top first, in the order they now stand.
    for (std::size_t k = 0; k < missionsFitter->ChildCount(); ++k) {
        engine::RectTransform& child = missionsFitter->Child(k)->Transform();
        engine::tween::TweenHandle tween = engine::tween::Scale(child, 1.0f, duration);
        // The delay grows with the position: the first row starts at once, the second after one
        // delay, the third after two.
        tween.SetEase(ease).SetDelay(delay * static_cast<double>(k));
        _tweens.push_back(tween);
    }
}

// Sets just the flag that ClaimPressed tests; the claim buttons keep their look while claims are
// blocked.
void DailyAchievementsEventPopupItem::SetClickable(bool clickable) {
    for (const auto& row : _currentMissionItems) {
        if (row) row->CanClicked = clickable;
    }
}

void DailyAchievementsEventPopupItem::MissionItemOnClaimButtonClicked() {
    // One claim at a time: the next waits for this one's rewards and the bar.
    SetClickable(false);
}

void DailyAchievementsEventPopupItem::AchievementsGameEventOnCollected() {
    if (!_achievementsEventData) return;
    // Read before the running tween is killed, so a second collection continues from where the bar
    // stands now and not from an old target.
    const float from = sliderProgress ? sliderProgress->Value() : 0;
    const float to = CalculateVisualFillAmount(_achievementsEventData->GetPoints());
    SetPointsText();
    // Stopped in place without jumping to its target; otherwise two tweens would write to the same
    // bar.
    _barTween.Kill(false);
    // With no bar there is no tween whose completion could lift the block, so claiming is allowed
    // again right here.
    if (!sliderProgress) {
        SetClickable(true);
        return;
    }
    // The callbacks hold Refs and test them at each use, because the bar or the page may be
    // destroyed while the tween is still running.
    engine::Ref<SliderProgress> bar = sliderProgress;
    engine::Ref<DailyAchievementsEventPopupItem> self(this);
    bar->SetValue(from);
    _barTween = engine::tween::To([bar] { return bar ? bar->Value() : 0.0f; },
                                  [bar](float value) {
                                      if (bar) bar->SetValue(value);
                                  },
                                  to, BarTweenSeconds);
    // This ends the block that MissionItemOnClaimButtonClicked set.
    _barTween.SetLink(*this).OnComplete([self] {
        if (self) self->SetClickable(true);
    });
}

// Marks the reward as claimed on the open page; an index outside the built items is ignored.
void DailyAchievementsEventPopupItem::OnProgressRewardClaimed(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < _rewardCountPairItems.size() && _rewardCountPairItems[index])
        _rewardCountPairItems[static_cast<std::size_t>(index)]->SetClaimIconActive(true);
}

void DailyAchievementsEventPopupItem::InfoButtonOnClick() {
    const auto gameEvent = _achievementsGameEvent.lock();
    if (!bubble || !infoButton || !gameEvent) return;
    bubble->Initialize(gameEvent->ChestRewards, infoButton->GetRectTransform().Position(), true, BubbleWidth);
    bubble->Show();
}

void DailyAchievementsEventPopupItem::Reward_Click(UIButton& button) {
    if (!progressBubble) return;
    auto* view = button.GetGameObject().GetComponentInChildren<RewardComponent>(true);
    // Only a chest has contents to list. For another kind of reward, or with no reward view under
    // the button, this is null and the press does nothing.
    const auto chest = view ? std::dynamic_pointer_cast<BaseChestReward>(view->GetReward()) : nullptr;
    if (!chest) return;
    progressBubble->Initialize(chest->GetRewards(), button.GetRectTransform().Position(), true, BubbleWidth);
    progressBubble->Show();
}

// Called on closing and again on destruction. The cleared token lists and the reset _hooked keep
// the second call from releasing the buttons, rows and event a second time.
void DailyAchievementsEventPopupItem::Unhook() {
    for (std::size_t i = 0; i < dayButtons.size() && i < _dayTokens.size(); ++i) {
        if (dayButtons[i]) dayButtons[i]->OnDayButtonClick.Unsubscribe(_dayTokens[i]);
    }
    _dayTokens.clear();
    for (std::size_t i = 0; i < _currentMissionItems.size() && i < _rowTokens.size(); ++i) {
        if (_currentMissionItems[i]) _currentMissionItems[i]->OnClaimButtonClicked.Unsubscribe(_rowTokens[i]);
    }
    _rowTokens.clear();
    for (std::size_t i = 0; i < _rewardCountPairItems.size() && i < _pairTokens.size(); ++i) {
        if (_rewardCountPairItems[i]) _rewardCountPairItems[i]->OnRewardDisplayButtonClicked.Unsubscribe(_pairTokens[i]);
    }
    _pairTokens.clear();
    if (infoButton) infoButton->Click.Unsubscribe(_info);
    // The page holds the event weakly, so it may be gone by now, and then there is nothing left to
    // release on it.
    if (const auto gameEvent = _achievementsGameEvent.lock(); gameEvent && _hooked) {
        gameEvent->Collected.Unsubscribe(_collected);
        gameEvent->OnAnyMissionClaimedOrCompleted.Unsubscribe(_anyMission);
        gameEvent->OnProgressRewardClaimed.Unsubscribe(_progressClaimed);
    }
    _collected = _anyMission = _progressClaimed = _info = 0;
    _hooked = false;
}

void DailyAchievementsEventPopupItem::OnClosed() {
    Unhook();
    BaseEventPopupItem::OnClosed();
}

// Closing leaves reward loads and the bar tween alone; they are stopped here. Unhook is repeated
// for a page that is destroyed without having been closed.
void DailyAchievementsEventPopupItem::OnDestroy() {
    _progressRewardTokenSource.Cancel();
    _barTween.Kill(false);
    Unhook();
    BaseEventPopupItem::OnDestroy();
}

}  // namespace game
