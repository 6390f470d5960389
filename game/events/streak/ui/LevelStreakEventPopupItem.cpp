/*
 * Drives the page from the event's state. Show starts ShowContent, which picks the coming-soon
 * panel, the active stage or the end panel. An active page with an owed reward shows that stage as
 * full, claims the reward and flies it; the landing queues a display change, which comes back
 * through OnDisplayChanged and plays the next stage. Without a debt it shows current progress and,
 * on the first opening, leads into the help. The event is held weakly and locked anew in each
 * step, while UpdateState can switch to the end panel at any refresh.
 */
#include "game/events/streak/ui/LevelStreakEventPopupItem.h"

#include <stdexcept>

#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/app/App.h"
#include "game/chests/BaseChestReward.h"
#include "game/events/commands/DisplayChangeQueueCommand.h"
#include "game/events/streak/LevelStreakEvent.h"
#include "game/events/streak/LevelStreakEventData.h"
#include "game/events/streak/ui/DisplayedChestItem.h"
#include "game/events/streak/ui/LevelStreakObjectsComponent.h"
#include "game/events/ui/EventPopup.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

std::string Fraction(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// Holds the input lock for as long as it lives, so every way out of the wait releases it.
struct InputLock {
    // The parameter has been moved from by the time the body runs, so the lock must use the
    // member; the destructor releases with that same key.
    explicit InputLock(std::string key) : key(std::move(key)) { App::DisabledEventSystem(this->key); }
    ~InputLock() { App::EnabledEventSystem(key); }
    // A copy would release the same key a second time when it died.
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;
    std::string key;
};

}  // namespace

void LevelStreakEventPopupItem::Awake() {
    BaseEventPopupItem::Awake();
    // The deleter does nothing because the page isn't owned by this pointer. It exists so that
    // weak references to the handler can expire when OnDestroy resets it.
    _displayHandle = std::shared_ptr<IDisplayChangeHandler>(static_cast<IDisplayChangeHandler*>(this),
                                                            [](IDisplayChangeHandler*) {});
}

void LevelStreakEventPopupItem::OnDestroy() {
    _displayHandle.reset();
    UnsubscribeSupportPanels();
    BaseEventPopupItem::OnDestroy();
}

void LevelStreakEventPopupItem::OnInitialized() {
    const auto gameEvent = std::dynamic_pointer_cast<LevelStreakEvent>(Event());
    _levelStreakEvent = gameEvent;
    // An event of another type leaves both the event and the data empty, and ShowContent then
    // returns without showing anything.
    _data = gameEvent ? gameEvent->StreakData() : nullptr;
    SubscribeSupportPanels();
    BaseEventPopupItem::OnInitialized();
}

void LevelStreakEventPopupItem::SubscribeSupportPanels() {
    // Clears earlier subscriptions so that a repeated initialization doesn't make one click close
    // the page or open the help twice.
    UnsubscribeSupportPanels();
    if (comingSoon) {
        _comingSoonClosed = comingSoon->Closed.Subscribe([this](EventSupportPanel&) { Close(); }, *this);
        _comingSoonHelp = comingSoon->Help.Subscribe([this](EventSupportPanel&) { OnHelped(); }, *this);
    }
    if (ended) _endedHelp = ended->Help.Subscribe([this](EventSupportPanel&) { OnHelped(); }, *this);
}

void LevelStreakEventPopupItem::UnsubscribeSupportPanels() {
    if (comingSoon) {
        comingSoon->Closed.Unsubscribe(_comingSoonClosed);
        comingSoon->Help.Unsubscribe(_comingSoonHelp);
    }
    if (ended) ended->Help.Unsubscribe(_endedHelp);
    _comingSoonClosed = _comingSoonHelp = _endedHelp = 0;
}

void LevelStreakEventPopupItem::Show(bool immediate, bool trivial) {
    BaseEventPopupItem::Show(immediate, trivial);
    engine::Task<> content = ShowContent();
    // Runs in the background but is tied to the page, so the content can wait for pictures and
    // delays without holding up Show.
    content.BindTo(*this);
    engine::Forget(std::move(content), "LevelStreak.ShowContent");
}

engine::Task<> LevelStreakEventPopupItem::ShowContent() {
    const auto gameEvent = _levelStreakEvent.lock();
    if (!gameEvent || !_data) co_return;
    // A missing period isn't treated as waiting; the choice then falls to the event's own
    // CanOpenActivePopup.
    std::optional<GameEventPeriod> period = GetPeriod();
    if (period && period->GetState() == GameEventState::Wait) {
        if (active) active->SetActive(false);
        if (comingSoon) {
            comingSoon->GetGameObject().SetActive(true);
            comingSoon->Show();
        }
    } else if (gameEvent->CanOpenActivePopup()) {
        engine::Task<> activeState = ShowActiveState();
        co_await std::move(activeState);
    } else {
        OpenEndPanel(gameEvent->IsCompleted());
    }
    // Reached by all three branches, and only after the active state has been awaited. With an
    // owed reward this means after the claim attempt, even a failed one, but not after the
    // reward's flight.
    OnShowed();
}

engine::Task<> LevelStreakEventPopupItem::ShowActiveState() {
    if (active) active->SetActive(true);
    const auto gameEvent = _levelStreakEvent.lock();
    if (!gameEvent) co_return;
    const int owed = gameEvent->FirstUnclaimedStage();
    // Only the chosen coroutine is created. A negative index means nothing is owed; 0 is a valid
    // debt, for the first stage.
    engine::Task<> handled = owed >= 0 ? HandleUnclaimedReward(owed) : HandleNormalProgress();
    co_await std::move(handled);
}

engine::Task<> LevelStreakEventPopupItem::HandleNormalProgress() {
    const auto gameEvent = _levelStreakEvent.lock();
    if (!gameEvent) co_return;
    PrepareStatsOnCurrentState();
    if (LevelStreakObjectsComponent* objects = objectsComponent.Get()) {
        objects->Initialize(*gameEvent);
        engine::Task<> show = objects->ShowObjects();
        show.BindTo(*objects);
        // The lanterns appear alongside the chest's loading here, whereas an owed reward waits for
        // them before it is claimed.
        engine::Forget(std::move(show), "LevelStreak.ShowSteps");
    }
    // The start sign stands only while the streak is empty: progress 0 shows it, 1 hides it.
    SetSignVisibility(_data->StepProgress() <= 0);
    engine::Task<> chestShown = InitChest(gameEvent->GetCurrentReward());
    co_await std::move(chestShown);
    HandleFirstTimeOpen();
}

engine::Task<> LevelStreakEventPopupItem::HandleUnclaimedReward(int rewardIndex) {
    const auto gameEvent = _levelStreakEvent.lock();
    if (!gameEvent) co_return;
    const ProgressStep& step = gameEvent->ProgressSteps().at(static_cast<std::size_t>(rewardIndex));
    // The owed stage is drawn as full from its own count, not from the event's current progress.
    // For index 1 of 5 stages with 3 wins needed, the texts read "2/5" and "3/3".
    PrepareStats(rewardIndex, step.Count(), step.Count());
    if (objectsComponent) objectsComponent->_Initilalize(step.Count(), step.Count());
    SetSignVisibility(false);
    // Held by value so the reward outlives the waits below and is still there for the flight after
    // the claim.
    const std::shared_ptr<Reward> reward = step.GetReward();
    engine::Task<> chestShown = InitChest(reward);
    co_await std::move(chestShown);
    if (objectsComponent) {
        engine::Task<> steps = objectsComponent->ShowObjects();
        co_await std::move(steps);
    }
    // A grant that fails is logged by the event and stays owed for the next opening.
    if (!gameEvent->ClaimReward(rewardIndex)) co_return;
    // The flight may end after the page is destroyed, so the callback holds a Ref and checks it
    // instead of capturing this.
    const engine::Ref<LevelStreakEventPopupItem> self(this);
    reward->Move({0, 0, 0}, [self](Reward&) {
        if (LevelStreakEventPopupItem* page = self.Get()) page->OnRewardMoved();
    });
}

void LevelStreakEventPopupItem::OnRewardMoved() {
    // The change goes through the queue rather than starting here, so it takes its turn among the
    // other popup steps.
    QueueCommandExecutor::Add(std::make_shared<DisplayChangeQueueCommand>(_displayHandle, 0), 0);
}

engine::Task<> LevelStreakEventPopupItem::OnDisplayChanged() {
    engine::Task<> change = ChangeDisplay();
    change.BindTo(*this);
    return change;
}

engine::Task<> LevelStreakEventPopupItem::ChangeDisplay() {
    const auto gameEvent = _levelStreakEvent.lock();
    if (!gameEvent) throw std::runtime_error("the page's event is gone");
    // Checked before visibility, so a finished event gets its end panel even on a page that isn't
    // showing.
    if (gameEvent->IsCompleted() || gameEvent->IsEnded()) {
        OpenEndPanel(gameEvent->IsCompleted());
        co_return;
    }
    // A page already closed has nothing to play: its next opening shows the new stage.
    if (!IsShown()) co_return;
    if (chestAnimation) chestAnimation->SetActive(false);
    // Stops taps on the old chest while the lanterns change; InitChest below subscribes again for
    // the new one.
    if (chest) chest->Close();
    if (objectsComponent) {
        // The start sign returns as the new lanterns begin to appear. The locked event stays in
        // this coroutine's frame, which keeps the reference passed here valid through the wait.
        engine::Task<> stageChange = objectsComponent->StageChange(*gameEvent, [this] { SetSignVisibility(true); });
        co_await std::move(stageChange);
    }
    engine::Task<> chestShown = InitChest(gameEvent->GetCurrentReward());
    co_await std::move(chestShown);
    PrepareStatsOnCurrentState();
    // Switched back on last, when the new chest and figures are in place.
    if (chestAnimation) chestAnimation->SetActive(true);
}

engine::Task<> LevelStreakEventPopupItem::InitChest(const std::shared_ptr<Reward>& reward) {
    // Another kind of reward leaves the chest view as it was.
    auto chestReward = std::dynamic_pointer_cast<BaseChestReward>(reward);
    if (!chestReward || !chest) co_return;
    engine::Task<> init = chest->Init(std::move(chestReward));
    co_await std::move(init);
}

void LevelStreakEventPopupItem::PrepareStats(int index, int currentProgress, int stageStepCount) {
    const auto gameEvent = _levelStreakEvent.lock();
    const int stages = gameEvent ? static_cast<int>(gameEvent->ProgressSteps().size()) : 0;
    // The index counts from 0 and the text from 1, so index 0 of 5 stages reads "1/5".
    if (stageText) stageText->SetText(Fraction(index + 1, stages));
    if (stepText) stepText->SetText(Fraction(currentProgress, stageStepCount));
}

void LevelStreakEventPopupItem::PrepareStatsOnCurrentState() {
    const auto gameEvent = _levelStreakEvent.lock();
    if (!gameEvent || !_data) return;
    PrepareStats(gameEvent->CurrentIndex(), _data->StepProgress(), gameEvent->GetCurrentStageStepCount());
}

// Needs the object active, the host popup visible and the animation group visible. A host or group
// that doesn't exist isn't counted against the page.
bool LevelStreakEventPopupItem::IsShown() const {
    if (!GetGameObject().ActiveInHierarchy()) return false;
    const EventPopup* host = GetGameObject().GetComponentInParent<EventPopup>();
    if (host && !host->Visible()) return false;
    const framework::zui::UIElementsGroup* group = animation ? animation->Group() : nullptr;
    return !group || group->visible;
}

void LevelStreakEventPopupItem::SetSignVisibility(bool show) {
    if (startPointSign) startPointSign->SetActive(show);
}

void LevelStreakEventPopupItem::HandleFirstTimeOpen() {
    if (!_data || !_data->IsPopupFirstOpen()) return;
    // Marked before the delayed process starts, so reopening the page during the delay doesn't
    // start a second one.
    _data->SetPopupOpened();
    engine::Task<> process = FirstTimeOpenProcess();
    process.BindTo(*this);
    engine::Forget(std::move(process), "LevelStreak.FirstTimeOpen");
}

engine::Task<> LevelStreakEventPopupItem::FirstTimeOpenProcess() {
    // Input stays locked through the one-second delay and the opening of the help, and is released
    // when the coroutine's frame goes, also on cancellation.
    const InputLock lock(FirstTimeLockKey);
    co_await engine::Delay(1.0, engine::DestroyToken(*this));
    OnHelped();
}

void LevelStreakEventPopupItem::OpenEndPanel(bool isCompleted) {
    // UpdateState calls this on each refresh after the end; the flag lets the panel be initialized
    // and animated just once. It isn't cleared in this class, so the first result stays.
    if (_endPanelOpen) return;
    _endPanelOpen = true;
    if (active) active->SetActive(false);
    if (ended) {
        ended->GetGameObject().SetActive(true);
        ended->Init(isCompleted);
        ended->Show();
    }
}

void LevelStreakEventPopupItem::UpdateState() {
    BaseEventPopupItem::UpdateState();
    const std::string timer = TimerText();
    // The casts give both panels one pointer type so they can share the list; either may be null.
    for (EventSupportPanel* panel : {static_cast<EventSupportPanel*>(ended.Get()),
                                     static_cast<EventSupportPanel*>(comingSoon.Get())}) {
        if (panel && panel->timerText) panel->timerText->SetText(timer);
    }
    const auto gameEvent = _levelStreakEvent.lock();
    // Covers an event that runs out while its page is open.
    if (gameEvent && gameEvent->IsEnded()) OpenEndPanel(gameEvent->IsCompleted());
}

}  // namespace game
