/*
 * Fills a row from a product's first reward and loads its icon in the background. The cancellation
 * source ties that load to the current filling and to the row's lifetime.
 */
#include "game/store/IapBoosterShopItem.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "game/rewards/Reward.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreRewards.h"

namespace game {

bool IapBoosterShopItem::Initialize(const ShopProductJsonData& product) {
    const auto rewards = store_rewards::Read(product.Rewards, "IapBoosterShopItem \"" + product.ID + "\"");
    if (rewards.empty()) {
        framework::Debugger::LogWarning("IapBoosterShopItem \"" + product.ID +
                                        "\" has no reward to sell; the row is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    _reward = rewards.front();
    // Reason and place are set before the button receives the reward.
    _reward->Reason = Reason;
    _reward->Place = Place;
    if (buyButton) {
        buyButton->SetProductId(product.ID);
        buyButton->Initialize({_reward});
    }
    if (count) count->SetText(_reward->GetFormatedAmount());
    if (image) {
        // Stops the load of an earlier filling, so its icon cannot arrive late over the new one. A
        // cancelled source stays cancelled, hence the fresh one for this load.
        _token.Cancel();
        _token = engine::CancellationTokenSource();
        engine::Forget(store_rewards::LoadIcon(image, _reward, _token.Token()), "IapBoosterShopItem icon");
    }
    return true;
}

void IapBoosterShopItem::OnDestroy() {
    // Cancelled before the base teardown, so a load still running is told to stop while the row is
    // intact.
    _token.Cancel();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
