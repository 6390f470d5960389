/*
 * Runs the event page. Show picks the coming-soon panel, the active page or the ended view. The
 * active page builds its rows and, when the step index differs from the one in "Lu", grants the
 * waiting rewards, climbs the bar from the old position to the new one and then opens the reward
 * panel. StartEvent handles the button, and for an ended run it grants what is left before ending
 * the event. OnInitialized sets _event and _data, and the asynchronous steps use them unchecked,
 * so they must be started behind the null test in Show.
 */
#include "game/events/wordpoints/ui/WordPointEventPopupItem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/TweenTask.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Debugger.h"
#include "game/app/App.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/GameEventState.h"
#include "game/events/wordpoints/WordPointEvent.h"
#include "game/events/wordpoints/ui/MergedRewards.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

// Holds the input lock under one key for as long as it lives: a climb cut short by the page's end
// still gives the input back.
class InputLock {
public:
    // Uses _key because the parameter has just been moved from; the destructor must release under
    // the same key.
    explicit InputLock(std::string key) : _key(std::move(key)) { App::DisabledEventSystem(_key); }
    ~InputLock() { App::EnabledEventSystem(_key); }
    // A copy would release the same key a second time, so copying is ruled out.
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    std::string _key;
};

std::string Fraction(float value, float max) {
    // Rounds down, so a bar at 2.9 of 5 reads "2/5" and a token counts only once the bar has
    // reached it.
    return std::to_string(static_cast<int>(std::floor(value))) + "/" + std::to_string(static_cast<int>(max));
}

}  // namespace

void WordPointEventPopupItem::OnInitialized() {
    _event = std::dynamic_pointer_cast<WordPointEvent>(Event());
    _data = _event ? _event->TypedData() : nullptr;
    if (!_event || !_data)
        framework::Debugger::LogWarning("WordPointEventPopupItem: the page is shown without a word points event");
    // A zero handle means not subscribed, which keeps a second initialisation from hooking the
    // panel twice.
    if (eventComingSoon && !_comingSoonClosed)
        _comingSoonClosed = eventComingSoon->Closed.Subscribe([this](EventSupportPanel&) { OnSupportPanelClosed(); }, *this);
    // The bar stays visible for a completed run until that run is also claimed.
    if (progress) progress->GetGameObject().SetActive(!(_event && _event->IsCompleted() && _event->IsClaimed()));
    BaseEventPopupItem::OnInitialized();
}

void WordPointEventPopupItem::Show(bool immediate, bool trivial) {
    BaseEventPopupItem::Show(immediate, trivial);
    HandleCloseButton();
    if (!_event || !_data) return;
    std::optional<GameEventPeriod> period = GetPeriod();
    // Tested before the active page, so a period that has not started shows the panel whatever the
    // event's progress.
    if (period && period->GetState() == GameEventState::Wait) {
        ShowComingSoon();
        return;
    }
    if (_event->CanOpenActivePopup()) {
        // The task is bound to the page and left running, so Show returns before the rows are
        // ready and OnShowed is called from ShowActive.
        engine::Task<> active = ShowActive();
        engine::Forget(std::move(active.BindTo(*this)), "word points page");
        return;
    }
    PrepareEnded();
    OnShowed();
}

void WordPointEventPopupItem::HandleCloseButton() {
    if (!closeButton || !_event) return;
    const bool hidden = _event->IsEnded() || _event->IsCompleted();
    closeButton->GetGameObject().SetActive(!hidden);
}

engine::Task<> WordPointEventPopupItem::ShowActive() {
    engine::Task<> prepared = PrepareMissions();
    co_await std::move(prepared);
    // The list is focused only when no climb starts. A climb is not awaited, so OnShowed may run
    // while the bar is still moving.
    if (!TryPlayProgressAnimation() && missions) missions->StartRoutine(missions->Focus({}));
    OnShowed();
}

void WordPointEventPopupItem::ShowComingSoon() { StartRoutine(ComingSoon()); }

engine::Routine WordPointEventPopupItem::ComingSoon() {
    co_yield nullptr;
    if (eventComingSoon) eventComingSoon->Show();
    if (activeElementsContainerUI) activeElementsContainerUI->Hide(true, false);
}

engine::Task<> WordPointEventPopupItem::PrepareMissions() {
    // The layout parts are on only while the rows are built: they get a frame to place them and
    // are switched off before the scroll view takes the rows over.
    EnableMissionLayout(true);
    co_await engine::NextFrame();
    if (missionsScrollView) missionsScrollView->Reset();
    // One snapshot feeds both the rows and the bar, so they agree even though frames pass between
    // them.
    const GameEvent::ProgressValue current = _event->CurrentProgress();
    if (missions) {
        missions->Initialize(_event->ProgressSteps(), _data->GetRewards(BaseGameEventData::RewardsKey), current,
                             _event->IsEnded());
    }
    co_await engine::NextFrame();
    EnableMissionLayout(false);
    InitializeScrollItems();
    engine::Task<> bar = PrepareCurrentMissionProgress(current);
    co_await std::move(bar);
}

void WordPointEventPopupItem::EnableMissionLayout(bool enabled) {
    if (missionsFitter) missionsFitter->SetEnabled(enabled);
    if (missionsLayout) missionsLayout->SetEnabled(enabled);
}

void WordPointEventPopupItem::InitializeScrollItems() {
    if (!missionsScrollView || !missions) return;
    for (const engine::Ref<WordPointMissionComponent>& row : missions->Items()) {
        if (row) missionsScrollView->Add(row->GetGameObject().Transform());
    }
    // Called once all rows have been added, which is why PrepareMissions builds them first.
    missionsScrollView->Initialize();
}

engine::Task<> WordPointEventPopupItem::PrepareCurrentMissionProgress(GameEvent::ProgressValue current) {
    const std::shared_ptr<Reward> reward = _event->GetCurrentStep().GetReward();
    if (rewardCountText) rewardCountText->SetText(reward ? reward->GetFormatedAmount() : std::string());
    // The amount and the bar are set before the icon is awaited, so a slow or failed load holds
    // back only the picture.
    ShowBar(static_cast<float>(current.Min), static_cast<float>(current.Max));
    if (!reward) co_return;
    try {
        engine::Task<std::shared_ptr<engine::render::Sprite>> load = reward->GetIcon(engine::DestroyToken(*this));
        std::shared_ptr<engine::render::Sprite> icon = co_await std::move(load);
        if (icon && progress) progress->SetLastIcon(icon);
    } catch (const engine::OperationCanceled&) {
        // Cancellation means the page is going away, so it is passed on to stop the waiting task;
        // other failures are logged and the page goes on.
        throw;
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning(std::string("WordPointEventPopupItem: the step's reward icon failed (") +
                                        error.what() + ")");
    }
}

void WordPointEventPopupItem::ShowBar(float value, float max) {
    if (progress) progress->Initialize(value, 0, max);
    if (progressText) progressText->SetText(Fraction(value, max));
}

bool WordPointEventPopupItem::TryPlayProgressAnimation() {
    const GameEvent::ProgressValue current = _event->CurrentProgress();
    const LastProgressUpdate last = _data->LastUpdateProgress();
    // Only a changed step index is worth a climb. Going from 2 to 4 tokens inside one step just
    // stores the new progress, as the bar already shows it.
    if (current.Index == last.StepIndex) {
        _data->UpdateLastUpdateData(current.Min, current.Index);
        return false;
    }
    // Granted before the climb starts: a page closed mid-way loses nothing.
    Rewards rewards = ClaimCompletedRewards();
    engine::Task<> climb = AnimateProgress(current, last, std::move(rewards));
    engine::Forget(std::move(climb.BindTo(*this)), "word points climb");
    return true;
}

BaseEventPopupItem::Rewards WordPointEventPopupItem::ClaimCompletedRewards() {
    // A copy, because claiming erases entries from the live map; it also keeps the granted rewards
    // alive for the panel.
    const std::map<int, std::shared_ptr<Reward>> waiting = _data->UnclaimedRewards();
    _event->ClaimRemainingRewards();
    Rewards granted;
    for (const auto& [index, reward] : waiting) {
        // An entry still in the live map was not granted, so it is not shown. With 0, 1 and 2
        // waiting and 1 failing, the result holds the rewards of 0 and 2.
        if (!_data->UnclaimedRewards().contains(index)) granted.push_back(reward);
    }
    return granted;
}

engine::Task<> WordPointEventPopupItem::AnimateProgress(GameEvent::ProgressValue current, LastProgressUpdate last,
                                                        Rewards rewards) {
    // Lives in the coroutine's frame, so input is given back on normal completion and also when
    // the task is dropped midway.
    const InputLock lock(_event->EventName());
    _animating = true;
    InitializeProgressBar(last);
    const int steps = static_cast<int>(_event->ProgressSteps().size());
    // With steps of 5, 8 and 4 tokens, going from 3 tokens in step index 0 to 2 tokens in step
    // index 2 climbs 3 to 5, then 0 to 8, and the part below climbs 0 to 2.
    for (int i = last.StepIndex; i < current.Index && i < steps; ++i) {
        const float from = i == last.StepIndex ? static_cast<float>(last.StepProgress) : 0.0f;
        engine::Task<> step = AnimateCompletedStep(i, from, _event->ProgressSteps()[static_cast<std::size_t>(i)].Count());
        co_await std::move(step);
    }
    // When all steps are done there is no current step left to fill.
    if (current.Index < steps) {
        engine::Task<> inside = AnimateCurrentStep(current);
        co_await std::move(inside);
    }
    // Stored only at the end, so a climb that was cut short plays again from the old position next
    // time.
    _data->UpdateLastUpdateData(current.Min, current.Index);
    _animating = false;
    HandleRewardPopup(rewards);
}

void WordPointEventPopupItem::InitializeProgressBar(const LastProgressUpdate& last) {
    const std::vector<ProgressStep>& steps = _event->ProgressSteps();
    // An index equal to the step count is valid in "Lu" but has no step to take a maximum from, so
    // the bar is left as it is.
    if (last.StepIndex < 0 || last.StepIndex >= static_cast<int>(steps.size())) return;
    ShowBar(static_cast<float>(last.StepProgress),
            static_cast<float>(steps[static_cast<std::size_t>(last.StepIndex)].Count()));
}

engine::Task<> WordPointEventPopupItem::AnimateCompletedStep(int stepIndex, float from, int max) {
    if (missions) missions->FillProgressBarToGivenIndex(stepIndex + 1);
    // Must come before Climb, which reads the maximum back from the bar for its text.
    if (progress) progress->SetMax(static_cast<float>(max));
    engine::Task<bool> climb = Climb(from, static_cast<float>(max), engine::tween::Ease::Linear);
    co_await std::move(climb);
    // The grant was made before the climb, so the row goes straight to Claim without showing Win.
    if (missions) missions->UpdateMissionVisual(stepIndex, static_cast<int>(EventProgressState::Claim));
    co_await engine::Delay(StepPause);
}

engine::Task<> WordPointEventPopupItem::AnimateCurrentStep(GameEvent::ProgressValue current) {
    if (missions) missions->FillProgressBarToGivenIndex(current.Index + 1);
    if (progress) progress->SetMax(static_cast<float>(current.Max));
    // Starts from 0 because a climb plays only after the step index has changed, so none of this
    // step's progress has been shown.
    engine::Task<bool> climb = Climb(0.0f, static_cast<float>(current.Min), engine::tween::Ease::OutQuad);
    co_await std::move(climb);
}

engine::Task<bool> WordPointEventPopupItem::Climb(float from, float to, engine::tween::Ease ease) {
    // Shared by the getter and the setter, which outlive this scope inside the tween. The page
    // itself is held through a Ref that is checked on each tick.
    auto value = std::make_shared<float>(from);
    const engine::Ref<WordPointEventPopupItem> self(this);
    const float max = progress ? progress->Max() : to;
    ShowBar(from, max);
    // The speed is fixed rather than the duration, so a climb over 8 tokens takes about twice as
    // long as one over 4.
    engine::tween::TweenHandle tween = engine::tween::To(
        [value] { return *value; },
        [value, self, max](float v) {
            *value = v;
            if (WordPointEventPopupItem* page = self.Get()) {
                if (page->progress) page->progress->SetValue(v);
                if (page->progressText) page->progressText->SetText(Fraction(v, max));
            }
        },
        to, BarSpeed);
    // Dies with the page.
    tween.SetSpeedBased().SetEase(ease).SetLink(*this);
    engine::Task<bool> done = engine::tween::ToTask(tween);
    const bool completed = co_await std::move(done);
    co_return completed;
}

void WordPointEventPopupItem::OpenRewardPanel(const Rewards& rewards) {
    if (!rewardPopup) return;
    // Merged for display only: the rewards have already been granted, so the panel shows one
    // summed entry per kind.
    rewardPopup->Initialize(MergedRewards(rewards), "");
    rewardPopup->Show();
}

void WordPointEventPopupItem::HandleRewardPopup(const Rewards& rewards) {
    if (rewards.empty()) return;
    OpenRewardPanel(rewards);
    // Only a completed run moves on to the ended view after collecting; otherwise the page stays
    // on the active one.
    if (_event->IsCompleted() && rewardPopup) {
        // _rewardCollected holds a single handle, so the former subscription must go before it is
        // overwritten.
        UnhookRewardPanel();
        _rewardCollected = rewardPopup->CollectCompleted.Subscribe(
            [this](EventRewardWinPopupItem&) { OnRewardCollectCompleted(); }, *this);
    }
}

void WordPointEventPopupItem::OnRewardCollectCompleted() {
    // Unhooked first, so collecting triggers this only once.
    UnhookRewardPanel();
    PrepareEnded();
}

void WordPointEventPopupItem::StartEvent() {
    if (!_event) return;
    if (_event->IsEnded()) {
        if (!_event->IsClaimed()) {
            const Rewards rewards = ClaimCompletedRewards();
            // With something to show, ending waits until the player has collected; with nothing
            // granted or no panel, the event ends at once.
            if (!rewards.empty() && rewardPopup) {
                OpenRewardPanel(rewards);
                UnhookRewardPanel();
                _rewardCollected = rewardPopup->CollectCompleted.Subscribe([this](EventRewardWinPopupItem&) { EndEvent(); },
                                                                           *this);
                return;
            }
        }
        EndEvent();
        return;
    }
    // Running: the button reads "Close", so it closes.
    OnClosed();
}

void WordPointEventPopupItem::EndEvent() {
    UnhookRewardPanel();
    // The event is ended before the page closes.
    if (_event) _event->End();
    OnClosed();
}

void WordPointEventPopupItem::UpdateState() {
    BaseEventPopupItem::UpdateState();
    std::optional<GameEventPeriod> period = GetPeriod();
    if (period && eventComingSoon && eventComingSoon->TimerText() && period->GetState() == GameEventState::Wait)
        eventComingSoon->TimerText()->SetText(period->GetCooldownToStartTime());
    // Repeated on each update, so a run that ends while its page is open switches to the ended
    // view.
    if (_event && _event->IsEnded()) PrepareEnded();
}

void WordPointEventPopupItem::PrepareEnded() {
    if (!_event) return;
    const bool ended = _event->IsEnded();
    const bool completed = _event->IsCompleted();
    if (endContainer) endContainer->SetActive(ended || completed);
    if (activeStateContainer) activeStateContainer->SetActive(!ended && !completed);
    if (missions) missions->GetGameObject().SetActive(!ended && !completed);
    // The timer follows ended alone, so a completed run that is still open keeps showing its
    // remaining time.
    if (missionTimerGO) missionTimerGO->SetActive(!ended);
    // Completed is tested before ended, so a run that is both shows the completed texts and not
    // the lost ones.
    if (completed) {
        if (endedTitle) endedTitle->SetText(CompletedTitle);
        if (endedDescription) endedDescription->SetText(CompletedDescription);
    } else if (ended) {
        if (endedTitle) endedTitle->SetText(LostTitle);
        if (endedDescription) endedDescription->SetText(LostDescription);
        if (topFrame && endTopFrameSprite) topFrame->SetSprite(endTopFrameSprite);
        if (endContainerImage && lostStateSprite) endContainerImage->SetSprite(lostStateSprite);
    }
}

void WordPointEventPopupItem::OnSupportPanelClosed() { OnClosed(); }

void WordPointEventPopupItem::OnClosed() {
    Cleanup();
    BaseEventPopupItem::OnClosed();
}

void WordPointEventPopupItem::Cleanup() {
    if (eventComingSoon) eventComingSoon->Closed.Unsubscribe(_comingSoonClosed);
    // Zeroed so that a later OnInitialized subscribes again. Both closing and destruction come
    // through here, so it may run twice.
    _comingSoonClosed = 0;
}

void WordPointEventPopupItem::UnhookRewardPanel() {
    if (rewardPopup) rewardPopup->CollectCompleted.Unsubscribe(_rewardCollected);
    _rewardCollected = 0;
}

void WordPointEventPopupItem::OnDestroy() {
    // Both handlers capture this page, so they are removed before the base tears it down.
    Cleanup();
    UnhookRewardPanel();
    BaseEventPopupItem::OnDestroy();
}

}  // namespace game
