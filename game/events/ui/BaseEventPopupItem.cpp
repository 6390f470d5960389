/*
 * Runs the buttons, countdown and claim of one event page. Initialize ties the page to its event
 * and hooks the buttons, and UpdateState redraws the start button and timer from the event's
 * current period. Pressing start on an ended event either ends it or goes through Claim, OnClaimed
 * and HandleRewardsAfterClaim. The event is held weakly, so methods lock it afresh and cope with
 * it being gone. Claim wraps the grant in a store transaction and keeps snapshots to restore
 * memory when that fails.
 */
#include "game/events/ui/BaseEventPopupItem.h"

#include <exception>
#include <stdexcept>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/Debugger.h"
#include "framework/json/JsonEditableData.h"
#include "game/app/App.h"
#include "game/audio/Localization.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/GameEvent.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardManager.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/Loading.h"

namespace game {

void BaseEventPopupItem::Initialize(std::shared_ptr<GameEvent> gameEvent, bool isAuto) {
    _eventManager = App::GetEventManager();
    _gameEvent = gameEvent;
    _isAutoShowed = isAuto;
    // Without this a second call would overwrite the tokens and leave the old handlers subscribed
    // with no way to remove them.
    UnhookButtons();
    if (helpButton) _help = helpButton->Click.Subscribe([this](UIButton&) { OnHelped(); }, *this);
    if (startButton) _start = startButton->Click.Subscribe([this](UIButton&) { StartEvent(); }, *this);
    if (closeButton) {
        _close = closeButton->Click.Subscribe([this](UIButton&) { Close(); }, *this);
        // An announced event that has ended is left through its start button only.
        const bool hidden = gameEvent && gameEvent->IsNewsPopupShow() && gameEvent->IsEnded();
        closeButton->GetGameObject().SetActive(!hidden);
    }
    OnInitialized();
}

void BaseEventPopupItem::OnInitialized() {
    _isInitialized = true;
    Initialized.Raise(*this);
}

std::string BaseEventPopupItem::TimerText() const {
    return timerText ? timerText->GetText() : std::string();
}

std::optional<GameEventPeriod> BaseEventPopupItem::GetPeriod() const {
    auto gameEvent = Event();
    return gameEvent ? gameEvent->GetPeriod() : std::nullopt;
}

bool BaseEventPopupItem::IsCloseButton() const {
    auto gameEvent = Event();
    return gameEvent && gameEvent->IsCompleted() && gameEvent->IsClaimed();
}

// An ended event overrides its period's state. While an event waits for its start, the button is
// disabled, the label says coming soon and the timer counts down to the start; once ended, the
// button works, the label offers claim or close and the timer says finished. With no event or
// period, the last texts stay.
void BaseEventPopupItem::UpdateState() {
    auto gameEvent = Event();
    std::optional<GameEventPeriod> period = GetPeriod();
    if (!gameEvent || !period) return;
    const GameEventState state = period->GetState();
    const bool ended = gameEvent->IsEnded();
    if (startButton) startButton->SetInteractable(state == GameEventState::Start || ended);
    std::string label;
    if (ended) label = gameEvent->IsClaimed() ? Localization::GetClose() : Localization::GetClaim();
    else if (state == GameEventState::Wait && !IsCloseButton()) label = Localization::GetComingSoon();
    else label = Localization::GetClose();
    if (buttonText) buttonText->SetText(label);
    if (timerText) {
        if (ended) timerText->SetText(Localization::GetFinished());
        else if (state != GameEventState::Wait) timerText->SetText(period->GetCooldownToEndTime());
        else timerText->SetText(period->GetCooldownToStartTime());
    }
}

// The local pointer keeps the event alive while Claim works on a plain reference. OnClosed also
// follows a failed claim, because Claim catches std::exception itself.
void BaseEventPopupItem::StartEvent() {
    if (auto gameEvent = Event(); gameEvent && gameEvent->IsEnded()) {
        if (gameEvent->IsClaimed()) gameEvent->End();
        else Claim(*gameEvent);
    }
    OnClosed();
}

void BaseEventPopupItem::Claim(GameEvent& gameEvent) {
    // The claimed marks and the grants land together: a claim cut short loses nothing and is
    // never granted twice.
    User* record = UserManager::Record();
    // A copy of the record's values, to undo in memory what the store's rollback does not reach.
    const std::optional<User> userBefore = record ? std::optional<User>(*record) : std::nullopt;
    std::shared_ptr<BaseGameEventData> data = gameEvent.Data();
    const std::string stateBefore = data ? data->PlayerEventData().JSON() : std::string();
    try {
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared());
        const Rewards owed = gameEvent.ClaimAndUpdateRemainingRewards();
        OnClaimed(owed);
        // A refused commit is turned into an exception so that it takes the same restore path as a
        // failing reward.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the claim");
    } catch (const std::exception& error) {
        if (record && userBefore) *record = *userBefore;
        if (data) {
            // The table in memory kept the marks the store let go of.
            data->SetPlayerEventData(framework::JsonEditableData(stateBefore));
            data->UpdateData();
        }
        // An exception inside OnClaimed skips its own Hide, and the overlay would stay up without
        // this one.
        Loading::Hide();
        framework::Debugger::LogWarning("BaseEventPopupItem: the rewards of \"" + gameEvent.EventName() +
                                        "\" were not claimed (" + error.what() + "); they stay owed");
        OnClaimedError(error.what());
    }
}

// Runs inside Claim's open transaction. Listeners of Claimed hear of the rewards before any is
// executed here, and an ended event is ended before the grants.
void BaseEventPopupItem::OnClaimed(const Rewards& rewards) {
    Loading::Show();
    OnClaimCompleted(rewards);
    if (auto gameEvent = Event(); gameEvent && gameEvent->IsEnded()) gameEvent->End();
    HandleRewardsAfterClaim(rewards);
    Loading::Hide();
}

void BaseEventPopupItem::HandleRewardsAfterClaim(const Rewards& rewards) {
    for (const auto& reward : rewards) {
        if (reward) reward->Execute(false);
    }
    engine::Ref<BaseEventPopupItem> self(this);
    const std::weak_ptr<GameEvent> weak = _gameEvent;
    const auto landed = [self, weak] {
        // The page may be gone with its popup before the last icon lands.
        BaseEventPopupItem* page = self.Get();
        if (!page) return;
        // Held across the collection: its step may let go of the event once it hears of it.
        const std::shared_ptr<GameEvent> gameEvent = weak.lock();
        page->OnCollectCompleted();
        if (gameEvent && gameEvent->IsEnded()) page->OnEnded();
    };
    // Nothing flies, so there is no landing to call back; the page still has to hear that
    // collecting is over.
    if (rewards.empty()) {
        landed();
        return;
    }
    RewardManager::MoveRewards(rewards, engine::Vector3{0, 0, 0}, landed);
}

void BaseEventPopupItem::UnhookButtons() {
    if (helpButton) helpButton->Click.Unsubscribe(_help);
    if (startButton) startButton->Click.Unsubscribe(_start);
    if (closeButton) closeButton->Click.Unsubscribe(_close);
    _help = _start = _close = 0;
}

void BaseEventPopupItem::OnDestroy() {
    UnhookButtons();
    BaseEventPopup::OnDestroy();
}

}  // namespace game
