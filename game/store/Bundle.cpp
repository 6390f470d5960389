/*
 * Builds the card from config data: the rewards are read once, then the same shared objects go to
 * the buy button and to the views, split over two holders by type. Both holders are emptied before
 * the reading, so a bundle that fails to read leaves no old views behind.
 */
#include "game/store/Bundle.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/TransformExtension.h"
#include "game/rewards/BoosterReward.h"
#include "game/rewards/Reward.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreRewards.h"

namespace game {

bool Bundle::SetBundle(const BundleJsonData& bundle, std::string_view place) {
    if (boosterTransform) framework::TransformExtension::Clear(*boosterTransform);
    if (otherTransform) framework::TransformExtension::Clear(*otherTransform);
    // A card refilled with another bundle must not keep the last one's no-ads mark.
    _hasNoAds = false;
    _rewards = store_rewards::Read(bundle.Rewards, "Bundle \"" + bundle.ID + "\"");
    if (_rewards.empty()) {
        framework::Debugger::LogWarning("Bundle \"" + bundle.ID + "\" has no reward to sell; the card is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    // The place is written before the list goes to the button, so what it sells already carries
    // it.
    for (const auto& reward : _rewards) reward->Place = std::string(place);
    if (buyButton) {
        buyButton->SetProductId(bundle.ID);
        buyButton->Initialize(_rewards);
    }
    for (const auto& reward : _rewards) {
        if (reward->Type() == RewardType::NoAds) _hasNoAds = true;
        // A cast rather than a type value, so classes derived from BoosterReward land in the
        // booster holder too.
        const bool booster = dynamic_cast<const BoosterReward*>(reward.get()) != nullptr;
        engine::RectTransform* holder = booster ? boosterTransform.Get() : otherTransform.Get();
        if (holder) store_rewards::MakeStoreView(reward, &holder->GetGameObject());
    }
    if (bundleTitle) bundleTitle->SetText(bundle.Title);
    return true;
}

}  // namespace game
