/*
 * Builds one reward's view in the icon slot and fills in its count once the icon has loaded.
 * SetAsync drives the rest: it makes the view and sets the claimed mark at once, turns the dots on
 * for the wait, and turns them off after a load that succeeds and is not cancelled. Start passes
 * the button's clicks on to this item's own event, and OnDestroy ends that subscription.
 */
#include "game/events/daily/ui/RewardCountPairItem.h"

#include <exception>
#include <string>

#include "framework/extensions/EnumExtension.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardAttributes.h"
#include "game/rewards/RewardComponent.h"

namespace game {

void RewardCountPairItem::Start() {
    if (displayRewardsButton) {
        _click = displayRewardsButton->Click.Subscribe(
            [this](UIButton& button) { OnRewardDisplayButtonClicked.Raise(button); }, *this);
    }
}

void RewardCountPairItem::OnDestroy() {
    if (displayRewardsButton) displayRewardsButton->Click.Unsubscribe(_click);
    _click = 0;
    BaseUIComponent::OnDestroy();
}

void RewardCountPairItem::SetStretch(engine::RectTransform& view) {
    view.SetAnchorMin({0, 0});
    view.SetAnchorMax({1, 1});
    view.SetOffsetMin({0, 0});
    view.SetOffsetMax({0, 0});
    view.SetPivot({0.5f, 0.5f});
}

RewardComponent* RewardCountPairItem::CreateView(const std::shared_ptr<Reward>& reward, engine::RectTransform& parent) {
    if (!reward) return nullptr;
    const auto* attribute = framework::EnumExtension::GetCustomAttribute<EnumToOfferRewardAttribute>(reward->Type());
    // A kind without the attribute ends up as a null view, the same as a template that yields no
    // component.
    RewardComponent* view = attribute ? attribute->GetComponent<RewardComponent>(&parent.GetGameObject()) : nullptr;
    if (!view) return nullptr;
    view->Initialize(reward);
    view->GetRectTransform().SetLocalScale({1, 1, 1});
    SetStretch(view->GetRectTransform());
    return view;
}

engine::Task<> RewardCountPairItem::SetAsync(std::shared_ptr<Reward> reward, int count, bool claimed,
                                             engine::CancellationToken token) {
    // Held across the wait so that the code after it can tell whether the item still exists.
    engine::Ref<RewardCountPairItem> self(this);
    if (icon) CreateView(reward, *icon);
    SetClaimIconActive(claimed);
    PlayDotLoading(true);
    if (!reward) co_return;
    try {
        auto loading = reward->GetIcon(token);
        co_await std::move(loading);
    } catch (const std::exception&) {
        co_return;
    }
    // Tested before countText is touched, since the page may have closed during the load.
    if (token.IsCancellationRequested() || !self) co_return;
    if (countText) countText->SetText(std::to_string(count));
    PlayDotLoading(false);
}

void RewardCountPairItem::SetClaimIconActive(bool active) {
    if (claimedIcon) claimedIcon->SetActive(active);
}

void RewardCountPairItem::PlayDotLoading(bool play) {
    if (dotLoading) dotLoading->SetActive(play);
}

}  // namespace game
