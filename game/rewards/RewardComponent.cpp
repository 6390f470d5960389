/*
 * Shows a reward's amount at once and its icon when the load ends. Initialize cancels the previous
 * load, sets the text and starts LoadIcon, which hands the picture to SetSprite only if its token
 * is still live and the view still exists.
 */
#include "game/rewards/RewardComponent.h"

#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"

namespace game {

void RewardComponent::Initialize(std::shared_ptr<game::Reward> reward) {
    if (!reward) {
        framework::Debugger::LogWarning("RewardComponent on " + GetGameObject().Path() +
                                        ": no reward to show");
        return;
    }
    // The load still running for the previous reward must not land on this one.
    _token.Cancel();
    // A cancelled source stays cancelled, so the new load needs its own.
    _token = engine::CancellationTokenSource();
    if (text) SetText(*reward);
    _reward = reward;
    auto loading = LoadIcon(engine::Ref<RewardComponent>(this), std::move(reward), _token.Token());
    engine::Forget(std::move(loading), "RewardComponent.LoadIcon");
}

std::string RewardComponent::Text() const {
    return text ? text->GetText() : std::string();
}

void RewardComponent::EnabledText(bool enabled) {
    if (text) text->GetGameObject().SetActive(enabled);
}

bool RewardComponent::IsTextShow() const {
    return text && text->GetGameObject().ActiveSelf();
}

void RewardComponent::OnDestroy() {
    _token.Cancel();
    BaseUIComponent::OnDestroy();
}

// Uses the text without a check; Initialize calls it only when there is one.
void RewardComponent::SetText(const game::Reward& reward) {
    text->SetText(reward.GetFormatedAmount());
}

void RewardComponent::SetSprite(std::shared_ptr<engine::render::Sprite> sprite) {
    if (icon) icon->SetSprite(std::move(sprite));
}

// Static, with a Ref instead of this, so the coroutine can tell after its wait whether the view is
// gone.
engine::Task<> RewardComponent::LoadIcon(engine::Ref<RewardComponent> self,
                                         std::shared_ptr<game::Reward> reward,
                                         engine::CancellationToken token) {
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        auto loading = reward->GetIcon(token);
        sprite = co_await std::move(loading);
    } catch (const std::exception&) {
        // A view without its icon still shows its amount.
        co_return;
    }
    if (token.IsCancellationRequested() || !self) co_return;
    self->SetSprite(std::move(sprite));
}

}  // namespace game
