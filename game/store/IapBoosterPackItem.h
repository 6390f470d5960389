#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/UIElement.h"
#include "game/config/ShopProductJsonData.h"

namespace game {

class PurchasedButton;
class Reward;

// The add-booster popup's in-app pack: "<name> Pack" with the first reward's view and the buy
// button that sells it; a completed purchase is passed on so the popup can close.
class IapBoosterPackItem : public framework::BaseUIComponent {
public:
    static constexpr const char* Place = "panel";

    // Set by the template.
    engine::Ref<PurchasedButton> buyButton;
    engine::Ref<engine::RectTransform> rewardsTransform;
    engine::Ref<framework::zui::UIElement> animation;
    engine::Ref<framework::TextAdapter> textAdapter;

    engine::Event<IapBoosterPackItem&> OnPurchaseCompleted;

    // False (row hidden, warning) when the product has no readable reward.
    bool Set(const ShopProductJsonData& product);
    framework::zui::UIElement* Animation() const { return animation.Get(); }
    const std::shared_ptr<Reward>& SoldReward() const { return _reward; }
    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    std::shared_ptr<Reward> _reward;
};

}  // namespace game
