#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/Image.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/config/ShopProductJsonData.h"

namespace game {

class PurchasedButton;
class Reward;

// A booster pack row sold for money: the booster's icon and amount, and the buy button, which
// sells the first reward only.
class IapBoosterShopItem : public framework::BaseUIComponent {
public:
    static constexpr const char* Reason = "shop_booster_purchase";
    static constexpr const char* Place = "shop";

    // Set by the template.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<framework::TextAdapter> count;
    engine::Ref<PurchasedButton> buyButton;

    // False (row hidden, warning) when the product has no readable reward.
    bool Initialize(const ShopProductJsonData& product);
    const std::shared_ptr<Reward>& SoldReward() const { return _reward; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Reward> _reward;
    engine::CancellationTokenSource _token;
};

}  // namespace game
