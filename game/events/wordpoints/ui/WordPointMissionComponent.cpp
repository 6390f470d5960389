/*
 * Fills one row from a step and its state, then fetches the reward's picture in the background.
 * Number, amount and check are set at once, while the picture arrives later from a cancellable
 * task whose token source the row owns. Starting another load and destroying the row both cancel
 * the load before it.
 */
#include "game/events/wordpoints/ui/WordPointMissionComponent.h"

#include <exception>
#include <string>

#include "engine/tasks/Forget.h"
#include "game/events/GameEventState.h"
#include "game/rewards/Reward.h"

namespace game {

void WordPointMissionComponent::Initialize(const ProgressStep& step, int state, int missionIndex, bool isEnded) {
    _step = step;
    // Indexes count from zero, so the step at index 0 is titled "1".
    if (missionTitleText) missionTitleText->SetText(std::to_string(missionIndex + 1));
    const std::shared_ptr<Reward>& reward = step.GetReward();
    if (rewardText) rewardText->SetText(reward ? reward->GetFormatedAmount() : std::string());
    PrepareMissionBackgroundUI(state);
    if (isEnded) {
        if (claimCheckImage) claimCheckImage->GetGameObject().SetActive(state == static_cast<int>(EventProgressState::Claim));
        return;
    }
    if (!reward) return;
    // The earlier load is cancelled before its source is replaced, so a slow old picture cannot
    // land over the newer one.
    CancelIcon();
    _iconToken.emplace();
    engine::Task<> load = SetIconAsync(reward, _iconToken->Token());
    engine::Forget(std::move(load.BindTo(*this)), "word points step icon");
}

void WordPointMissionComponent::PrepareMissionBackgroundUI(int state) {
    const bool granted = state == static_cast<int>(EventProgressState::Claim);
    if (missionTitleText) missionTitleText->SetColor(granted ? completeColor : engine::Color{1, 1, 1, 1});
    if (claimCheckImage) claimCheckImage->GetGameObject().SetActive(granted);
}

engine::Task<> WordPointMissionComponent::SetIconAsync(std::shared_ptr<Reward> reward,
                                                       engine::CancellationToken token) {
    engine::Ref<WordPointMissionComponent> self(this);
    try {
        engine::Task<std::shared_ptr<engine::render::Sprite>> icon = reward->GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
        // The row may have been destroyed or given another load during the wait, so both are
        // checked before its image is touched.
        if (!self || token.IsCancellationRequested() || !sprite) co_return;
        if (self->rewardImage) self->rewardImage->SetSprite(sprite);
    } catch (const std::exception&) {
        // The template's picture stays.
    }
}

void WordPointMissionComponent::CancelIcon() {
    if (!_iconToken) return;
    _iconToken->Cancel();
    _iconToken->Dispose();
    // Emptying the optional makes a repeated call return at once.
    _iconToken.reset();
}

void WordPointMissionComponent::OnDestroy() {
    CancelIcon();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
