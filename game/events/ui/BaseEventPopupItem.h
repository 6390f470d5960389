#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/events/GameEventPeriod.h"
#include "game/events/ui/BaseEventPopup.h"
#include "game/ui/UIButton.h"

namespace game {

class EventManager;
class GameEvent;
class Reward;

// What every event page has: the start, help and close buttons, the state label of the start
// button, the countdown and the claim of what an ended event still owes. The page refers to its
// event without owning it.
class BaseEventPopupItem : public BaseEventPopup {
public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    // Set by the template; all optional.
    engine::Ref<UIButton> startButton;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<UIButton> closeButton;
    engine::Ref<UIButton> helpButton;

    engine::Event<BaseEventPopupItem&> Initialized;
    engine::Event<BaseEventPopupItem&> EventStarted;
    engine::Event<BaseEventPopupItem&> Helped;
    engine::Event<BaseEventPopupItem&> Ended;
    engine::Event<BaseEventPopupItem&> CollectCompleted;
    engine::Event<BaseEventPopupItem&, const Rewards&> Claimed;
    engine::Event<BaseEventPopupItem&, const std::string&> ClaimedError;

    // Called once, by the popup, before the page shows.
    void Initialize(std::shared_ptr<GameEvent> gameEvent, bool isAuto);
    bool IsInitialized() const { return _isInitialized; }
    bool IsAutoShowed() const { return _isAutoShowed; }
    std::shared_ptr<GameEvent> Event() const { return _gameEvent.lock(); }
    EventManager* Manager() const { return _eventManager; }
    std::string TimerText() const;

    // Refreshes the start button and the countdown.
    virtual void UpdateState();
    // The start button: an ended event is claimed or ended; the page then asks to close.
    virtual void StartEvent();
    virtual std::optional<GameEventPeriod> GetPeriod() const;
    virtual bool IsCloseButton() const;

protected:
    void OnDestroy() override;
    virtual void OnEnded() { Ended.Raise(*this); }
    virtual void OnHelped() { Helped.Raise(*this); }
    virtual void OnInitialized();
    virtual void OnEventStarted() { EventStarted.Raise(*this); }
    virtual void OnClaimedError(const std::string& message) { ClaimedError.Raise(*this, message); }
    // Shows the waiting overlay around the claim, ends an ended event and executes and flies the
    // rewards.
    virtual void OnClaimed(const Rewards& rewards);
    // Executes every reward, then flies them from the world's origin to their counters.
    virtual void HandleRewardsAfterClaim(const Rewards& rewards);
    virtual void OnClaimCompleted(const Rewards& rewards) { Claimed.Raise(*this, rewards); }
    virtual void OnCollectCompleted() { CollectCompleted.Raise(*this); }

private:
    void Claim(GameEvent& gameEvent);
    void UnhookButtons();

    std::weak_ptr<GameEvent> _gameEvent;
    EventManager* _eventManager = nullptr;
    bool _isAutoShowed = false;
    bool _isInitialized = false;
    engine::EventToken _help = 0, _start = 0, _close = 0;
};

}  // namespace game
