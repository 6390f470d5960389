#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/offers/BaseOfferPopupItem.h"
#include "game/store/PlainBundle.h"

namespace game {

// The no-ads offer: its own buy button and, from the starter bundle's level on, the starter
// bundle beside it; buying either counts as the offer's buy tap.
class NoAdsOfferPopupItem final : public BaseOfferPopupItem {
public:
    static constexpr const char* BundlePlace = "no_ads_offer_popup";

    // Set by the template; may be missing.
    engine::Ref<PlainBundle> bundle;

protected:
    void InitializePurchaseButton(const BaseOfferData& record) override;
    // The no-ads offer carries no discount text.
    std::string GetDiscountText(int) const override { return {}; }
    void OnDestroy() override;

private:
    engine::EventToken _bundleBuyToken = 0;
};

}  // namespace game
