/*
 * Fills a pack row that can be set again with another product, and relays the button's completed
 * purchase as its own event. Awake makes the subscription once, apart from Set, so refilling the
 * row does not multiply the event.
 */
#include "game/store/IapBoosterPackItem.h"

#include <cctype>
#include <string>

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/TransformExtension.h"
#include "game/rewards/Reward.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreRewards.h"

namespace game {

void IapBoosterPackItem::Awake() {
    BaseUIComponent::Awake();
    if (buyButton) {
        buyButton->Completed.Subscribe([this](framework::IAPItem&) { OnPurchaseCompleted.Raise(*this); }, *this);
    }
}

bool IapBoosterPackItem::Set(const ShopProductJsonData& product) {
    // Emptied before the reading, so a product without rewards leaves no old view either.
    if (rewardsTransform) framework::TransformExtension::Clear(*rewardsTransform);
    const auto rewards = store_rewards::Read(product.Rewards, "IapBoosterPackItem \"" + product.ID + "\"");
    if (rewards.empty()) {
        framework::Debugger::LogWarning("IapBoosterPackItem \"" + product.ID +
                                        "\" has no reward to sell; the row is hidden");
        // SoldReward() then answers null instead of the previous product's reward.
        _reward.reset();
        GetGameObject().SetActive(false);
        return false;
    }
    // Undoes the hiding by an earlier product that had nothing to sell.
    GetGameObject().SetActive(true);
    _reward = rewards.front();
    _reward->Place = Place;
    if (buyButton) {
        buyButton->SetProductId(product.ID);
        buyButton->Initialize({_reward});
    }
    if (rewardsTransform) store_rewards::MakeStoreView(_reward, &rewardsTransform->GetGameObject());
    if (textAdapter) {
        std::string name = _reward->GetName();
        // Turns "hammer" into "Hammer Pack". The cast to unsigned char matters because toupper is
        // undefined for negative values, which a plain char can hold for non-ASCII bytes; only the
        // first byte is touched.
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        textAdapter->SetText(name + " Pack");
    }
    return true;
}

void IapBoosterPackItem::Show() {
    if (animation) animation->ChangeVisibility(true, false);
}

void IapBoosterPackItem::Hide() {
    if (animation) animation->ChangeVisibilityImmediate(false, false);
}

}  // namespace game
