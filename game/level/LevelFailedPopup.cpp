/*
 * Shows what a failed level costs and lets the player try again or quit. Both buttons hide the
 * popup first and raise Execute from a callback, but only trying again publishes the leave message
 * here. One life consumer, made in Awake, serves every attempt.
 */
#include "game/level/LevelFailedPopup.h"

#include "framework/aggregator/SubscriberService.h"
#include "framework/core/Debugger.h"
#include "game/consumers/LifeConsumer.h"
#include "game/level/LevelMessages.h"

namespace game {

void LevelFailedPopup::Awake() {
    BasePopup::Awake();
    _consumer = std::make_shared<LifeConsumer>();
    _consumer->SetAmount(1);
    _consumer->Reason = "try_to_pass";
    // The template has to be read here, because OnShow overwrites the same text with the finished
    // sentence.
    if (_loseRewardsText) _rewardBuilder.SetTemplate(_loseRewardsText->GetText());
    if (tryAgainButton) tryAgainButton->Click.Subscribe([this](UIButton&) { TryAgainButton(); }, *this);
    if (quitButton) quitButton->Click.Subscribe([this](UIButton&) { QuitGame(); }, *this);
}

void LevelFailedPopup::OnShow() {
    BasePopup::OnShow();
    // Without a source, the reward views and text are built from an empty list.
    const auto rewards = loseableRewards ? loseableRewards() : std::vector<std::shared_ptr<Reward>>{};
    ShowLosingRewards(rewards, _singleLosingObject.Get(), _multipleLosingObjects.Get(), _rewardBuilder,
                      _destroyToken.Token());
    if (_loseRewardsText) _loseRewardsText->SetText(_rewardBuilder.GetRewardText(rewards));
}

void LevelFailedPopup::OnDestroy() {
    _destroyToken.Cancel();
    BasePopup::OnDestroy();
}

void LevelFailedPopup::TryAgainButton() {
    Hide(false);
    engine::Ref<LevelFailedPopup> self(this);
    // Both outcomes lead to TryAgain, so lacking a life does not keep the player on this screen.
    _consumer->Execute(
        [self](bool) {
            if (self) self->TryAgain();
        },
        [self] {
            framework::Debugger::Log("No life to spend on trying again; leaving without a charge");
            if (self) self->TryAgain();
        });
}

void LevelFailedPopup::TryAgain() {
    // The popup's own listeners are called before the message goes out on the bus.
    Execute.Raise(*this);
    framework::SubscriberService::Publish(
        GoToMenuSubscriberMessage{"level_failed", GoToMenuState::TryToPass});
}

void LevelFailedPopup::QuitGame() {
    Hide(false);
    engine::Ref<LevelFailedPopup> self(this);
    QuitLevelPopup::QuitExecute("level_failed", [self] {
        if (self) self->Execute.Raise(*self);
    });
}

}  // namespace game
