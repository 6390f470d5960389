#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/config/ShopProductJsonData.h"

namespace game {

class PurchasedButton;
class Reward;

// A coin pack row: the pack's picture by its place in the list, its coins, and the buy button,
// which sells the first reward only.
class CoinShopItem : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::Image> coinImage;
    engine::Ref<framework::TextAdapter> coinText;
    engine::Ref<PurchasedButton> buyButton;
    // From the smallest pack to the largest; a row past the end takes the last.
    std::vector<std::shared_ptr<engine::render::Sprite>> allCoinImages;

    // False (row hidden, warning) when the product has no readable reward.
    bool Initialize(const ShopProductJsonData& product, int index);
    const std::shared_ptr<Reward>& SoldReward() const { return _reward; }

private:
    std::shared_ptr<Reward> _reward;
};

}  // namespace game
