/*
 * Prepares the no-ads offer's item and, once the player's level reaches the configured one, fills
 * the starter bundle card beside it. The card's buy button is routed to OnPurchaseButtonClick, so
 * the bundle is bought through the same handler as the offer. A missing card or shop entry ends
 * the setup after the base item's part.
 */
#include "game/offers/NoAdsOfferPopupItem.h"

#include <algorithm>

#include "framework/core/Debugger.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShopJsonData.h"
#include "game/player/User.h"

namespace game {

void NoAdsOfferPopupItem::InitializePurchaseButton(const BaseOfferData& record) {
    BaseOfferPopupItem::InitializePurchaseButton(record);
    PlainBundle* card = bundle.Get();
    if (!card) return;
    const std::shared_ptr<ShopJsonData> shop = RemoteConfig::Shop();
    if (!shop || !shop->NoAdsStarter) {
        framework::Debugger::Log(
            "NoAdsOfferPopupItem: \"Shop\" has no \"NoAdsStarter\"; the offer shows no bundle");
        return;
    }
    // With a configured level of 20, a player at 19 stops here and one at 20 gets the bundle.
    if (User::GetLevel() < shop->NoAdsStarter->Level) return;
    if (framework::zui::UIElement* element = card->animation.Get()) {
        element->menuDependent = true;
        if (auto* group = Animation()) {
            auto& elements = group->animatedElements;
            // The item may be initialized again, so the card joins the animated elements just
            // once.
            if (std::ranges::none_of(elements, [element](const auto& ref) { return ref.Get() == element; }))
                elements.emplace_back(element);
        }
    }
    card->SetBundle(*shop->NoAdsStarter, BundlePlace);
    // The token check keeps a repeated initialization from adding a second handler, which would
    // turn one tap into two purchase calls.
    if (PurchasedButton* buy = card->BuyButton(); buy && !_bundleBuyToken)
        _bundleBuyToken = buy->Click.Subscribe([this](UIButton&) { OnPurchaseButtonClick(); }, *this);
}

void NoAdsOfferPopupItem::OnDestroy() {
    if (PlainBundle* card = bundle.Get()) {
        if (PurchasedButton* buy = card->BuyButton()) buy->Click.Unsubscribe(_bundleBuyToken);
    }
    BaseOfferPopupItem::OnDestroy();
}

}  // namespace game
