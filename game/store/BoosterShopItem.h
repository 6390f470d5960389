#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/Image.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/config/ShopBoosterJsonData.h"

namespace game {

class Consumer;
class Reward;
class UIButton;

// A booster row paid with a consumer (coins as a rule): the booster's icon and amount, and a buy
// button with the price that can be tapped only while the player can pay.
class BoosterShopItem : public framework::BaseUIComponent {
public:
    static constexpr const char* Reason = "shop_booster_purchase";

    // Set by the template.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<framework::TextAdapter> count;
    engine::Ref<framework::TextAdapter> buyButtonText;
    engine::Ref<engine::ui::Image> buyButtonIcon;
    engine::Ref<UIButton> buyButton;

    // False (row hidden, warning) when the reward or the consumer does not read.
    bool Initialize(const ShopBoosterJsonData& entry);
    // Interactable exactly while the consumer can pay.
    void CheckButton();
    // Pays and, when paid, grants a fresh copy of the reward that flies from the image.
    void Buy();

    const std::shared_ptr<Reward>& SoldReward() const { return _reward; }
    const std::shared_ptr<game::Consumer>& Price() const { return _consumer; }
    // What the last paid tap granted and flew.
    const std::shared_ptr<Reward>& LastGrant() const { return _lastGrant; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Reward> _reward;
    std::shared_ptr<game::Consumer> _consumer;
    std::shared_ptr<Reward> _lastGrant;
    engine::CancellationTokenSource _token;
    bool _hooked = false;
};

}  // namespace game
