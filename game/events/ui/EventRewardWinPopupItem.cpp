/*
 * Lists won rewards in a panel and sends them flying when the player continues. Initialize fills
 * the container, Show plays the animation and sound, and OnContinue hands the views' rewards and
 * positions to RewardCollector, whose callbacks are passed on as this panel's events.
 */
#include "game/events/ui/EventRewardWinPopupItem.h"

#include "game/audio/GameAudioManager.h"
#include "game/rewards/RewardAttributes.h"
#include "game/rewards/RewardCollector.h"
#include "game/rewards/RewardComponent.h"

namespace game {
namespace {

// RewardComponents returns a reference, so the case without a container needs an empty list that
// outlives the call.
const std::vector<engine::Ref<RewardComponent>> NoViews;

}  // namespace

void EventRewardWinPopupItem::Start() {
    if (continueButton) _continue = continueButton->Click.Subscribe([this](UIButton&) { OnContinue(); }, *this);
    BaseComponent::Start();
}

void EventRewardWinPopupItem::OnDestroy() {
    if (continueButton) continueButton->Click.Unsubscribe(_continue);
    BaseComponent::OnDestroy();
}

void EventRewardWinPopupItem::Initialize(const std::vector<std::shared_ptr<Reward>>& won, const std::string& title) {
    if (!title.empty() && titleText) titleText->SetText(title);
    if (!rewards) return;
    rewards->Clear();
    rewards->Add<EnumToShopRewardAttribute>(won);
}

const std::vector<engine::Ref<RewardComponent>>& EventRewardWinPopupItem::RewardComponents() const {
    return rewards ? rewards->Rewards() : NoViews;
}

void EventRewardWinPopupItem::Show() {
    if (animation) animation->Show(false, false);
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayRewardScreen();
}

void EventRewardWinPopupItem::Hide() {
    if (animation) animation->Hide(false, false);
}

// Continue is raised on each press, even with nothing to collect; in that case the panel is not
// hidden here and no collect events follow.
void EventRewardWinPopupItem::OnContinue() {
    Continue.Raise(*this);
    std::vector<RewardCollector::RewardCollectData> datas;
    for (const engine::Ref<RewardComponent>& view : RewardComponents()) {
        if (view && view->GetReward()) datas.push_back({view->GetReward(), view->Transform().Position()});
    }
    if (datas.empty()) return;
    Hide();
    CollectStarted.Raise(*this);
    // The callbacks go through this reference because the panel may be destroyed before the
    // rewards land.
    const engine::Ref<EventRewardWinPopupItem> self(this);
    RewardCollector::Collect(
        datas,
        [self] {
            if (EventRewardWinPopupItem* panel = self.Get()) panel->CollectCompleted.Raise(*panel);
        },
        [self](Reward& reward) {
            if (EventRewardWinPopupItem* panel = self.Get()) panel->RewardCollectCompleted.Raise(*panel, reward);
        });
}

}  // namespace game
