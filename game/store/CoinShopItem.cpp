/*
 * Turns a shop product into a row that sells exactly one reward, shared by the button, the amount
 * text and SoldReward().
 */
#include "game/store/CoinShopItem.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "game/rewards/Reward.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreRewards.h"

namespace game {

bool CoinShopItem::Initialize(const ShopProductJsonData& product, int index) {
    const auto rewards = store_rewards::Read(product.Rewards, "CoinShopItem \"" + product.ID + "\"");
    if (rewards.empty()) {
        framework::Debugger::LogWarning("CoinShopItem \"" + product.ID + "\" has no reward to sell; the row is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    // The row sells what it shows: the first reward.
    _reward = rewards.front();
    if (buyButton) {
        buyButton->SetProductId(product.ID);
        // A one-element list: further rewards of the product are neither shown nor handed over.
        buyButton->Initialize({_reward});
    }
    if (coinText) coinText->SetText(std::to_string(_reward->Amount));
    if (coinImage && !allCoinImages.empty()) {
        // Clamped at both ends: with 5 pictures, index -1 gives picture 0 and index 7 gives
        // picture 4. The emptiness check above keeps size() - 1 from wrapping around.
        const std::size_t picture =
            std::min(static_cast<std::size_t>(std::max(index, 0)), allCoinImages.size() - 1);
        coinImage->SetSprite(allCoinImages[picture]);
    }
    return true;
}

}  // namespace game
