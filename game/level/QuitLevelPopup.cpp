/*
 * Shows what quitting a level would cost and carries the quit out. GoToMenu hides the popup and
 * calls QuitExecute, which tries to spend one life; both outcomes end in Leave, so the player
 * reaches the menu either way. ShowLosingRewards fills the reward container on each showing.
 */
#include "game/level/QuitLevelPopup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/Debugger.h"
#include "game/consumers/LifeConsumer.h"
#include "game/level/LevelMessages.h"

namespace game {
namespace {

void Leave(const std::string& place, const std::function<void()>& callback) {
    // The caller's callback runs before the message is published, so its work is done when the
    // subscribers react.
    if (callback) callback();
    framework::SubscriberService::Publish(GoToMenuSubscriberMessage{place, GoToMenuState::QuitGame});
}

}  // namespace

void QuitLevelPopup::QuitExecute(const std::string& place, std::function<void()> callback) {
    auto consumer = std::make_shared<LifeConsumer>();
    consumer->SetAmount(1);
    consumer->Reason = place;
    // Both lambdas copy place and callback and do not capture the popup, which is already hidden
    // when GoToMenu starts this.
    consumer->Execute([place, callback](bool) { Leave(place, callback); },
                      [place, callback] {
                          // Refusing would strand the player in a lost level.
                          framework::Debugger::Log("No life to spend on leaving from " + place +
                                                   "; leaving without a charge");
                          Leave(place, callback);
                      });
}

void QuitLevelPopup::Awake() {
    BasePopup::Awake();
    if (quitButton) quitButton->Click.Subscribe([this](UIButton&) { GoToMenu(); }, *this);
}

void QuitLevelPopup::OnShow() {
    BasePopup::OnShow();
    // An unset loseableRewards counts as an empty list.
    const auto rewards = loseableRewards ? loseableRewards() : std::vector<std::shared_ptr<Reward>>{};
    ShowLosingRewards(rewards, _singleLosingObject.Get(), _multipleLosingObjects.Get(), _rewardBuilder,
                      _destroyToken.Token());
}

void QuitLevelPopup::OnDestroy() {
    // Cancelled first, so icon loads still waiting give up instead of filling items.
    _destroyToken.Cancel();
    BasePopup::OnDestroy();
}

void QuitLevelPopup::GoToMenu() {
    Hide(false);
    QuitExecute("settings");
}

void ShowLosingRewards(const std::vector<std::shared_ptr<Reward>>& rewards, engine::GameObject* single,
                       engine::GameObject* multiple, const LosingRewardVisualBuilder& builder,
                       engine::CancellationToken token) {
    // Returns before touching either object, so with no rewards both keep the state they had.
    if (rewards.empty() || !multiple) return;
    ClearLosingRewards(*multiple);
    if (single) single->SetActive(false);
    multiple->SetActive(true);
    builder.CreateLosingRewards(multiple, rewards, token);
    // Forced after the items are added, so they are laid out at once; their icons may still be
    // loading.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(multiple->Transform());
}

}  // namespace game
