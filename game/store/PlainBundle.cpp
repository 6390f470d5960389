/*
 * Fills a bundle card from its configuration and hands the same rewards to the buy button that
 * sells them. SetBundle clears the old views, reads the rewards, stamps their place, sets up the
 * button, then makes one view for each reward. An unsellable bundle switches the whole object off
 * before the button is touched.
 */
#include "game/store/PlainBundle.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/TransformExtension.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardComponent.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreRewards.h"

namespace game {

bool PlainBundle::SetBundle(const BundleJsonData& bundle, std::string_view place) {
    if (rewardsTransform) framework::TransformExtension::Clear(*rewardsTransform);
    _hasNoAds = false;
    _rewards = store_rewards::Read(bundle.Rewards, "PlainBundle \"" + bundle.ID + "\"");
    if (_rewards.empty()) {
        framework::Debugger::LogWarning("PlainBundle \"" + bundle.ID +
                                        "\" has no reward to sell; the card is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    // The button receives these same Reward objects, not copies, so the place is already on them
    // when a tap copies its list.
    for (const auto& reward : _rewards) reward->Place = std::string(place);
    if (buyButton) {
        buyButton->SetProductId(bundle.ID);
        buyButton->Initialize(_rewards);
    }
    for (const auto& reward : _rewards) {
        if (reward->Type() == RewardType::NoAds) _hasNoAds = true;
        if (!rewardsTransform) continue;
        RewardComponent* view = store_rewards::MakeSingleView(reward, &rewardsTransform->GetGameObject());
        // A size of 0 or the default -1 leaves the view's text as its template made it.
        if (!view || rewardTextSize <= 0) continue;
        if (auto* text = view->GetGameObject().GetComponentInChildren<engine::ui::Text>())
            text->SetFontSize(rewardTextSize);
    }
    if (bundleTitle) bundleTitle->SetText(bundle.Title);
    return true;
}

void PlainBundle::Show() {
    if (animation) animation->ChangeVisibility(true, false);
}

void PlainBundle::Hide() {
    if (animation) animation->ChangeVisibilityImmediate(false, false);
}

}  // namespace game
