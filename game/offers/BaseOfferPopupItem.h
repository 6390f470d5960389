#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/core/BaseComponent.h"
#include "framework/text/TextAdapter.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/offers/BaseOfferData.h"
#include "game/offers/GridLayoutCellScaler.h"
#include "game/rewards/RewardsContainer.h"
#include "game/store/PurchasedButton.h"
#include "game/ui/UIButton.h"

namespace game {

// The content of the offer popup: the countdown, the discount badge, the close and buy buttons
// of one offer. A kind changes how it sells and how its discount reads.
class BaseOfferPopupItem : public framework::BaseComponent {
public:
    // Set by the template; all but the close button may be missing.
    engine::Ref<framework::zui::UIElementsGroup> animation;
    engine::Ref<UIButton> closeButton;
    engine::Ref<engine::GameObject> discount;
    engine::Ref<framework::TextAdapter> timerText;
    engine::Ref<framework::TextAdapter> discountText;
    engine::Ref<PurchasedButton> button;
    engine::Ref<RewardsContainer> rewardsContainer;
    engine::Ref<GridLayoutCellScaler> scaler;

    engine::Event<BaseOfferPopupItem&> CloseButtonClick;
    engine::Event<BaseOfferPopupItem&> PurchaseButtonClick;

    // record: the copy the opener read; maxAvailable: the remote entry's purchases per run.
    virtual void Initialize(std::shared_ptr<BaseOfferData> record, int maxAvailable);
    const std::shared_ptr<BaseOfferData>& Record() const { return _record; }
    int Available() const { return _available; }
    int MaxAvailable() const { return _maxAvailable; }

    void UpdateTime(float seconds);
    virtual void Show();
    void Hide();

protected:
    void OnDestroy() override;
    virtual void InitializePurchaseButton(const BaseOfferData& record);
    // A view per reward that has one; a reward without a place is placed at the offer's look.
    void InitializeRewards();
    // The group that shows and hides with the content; none without one.
    framework::zui::UIElementsGroup* Animation() const { return animation.Get(); }
    void OnPurchaseButtonClick() { PurchaseButtonClick.Raise(*this); }
    virtual std::string GetDiscountText(int percent) const = 0;

private:
    std::shared_ptr<BaseOfferData> _record;
    int _available = 0;
    int _maxAvailable = 1;
    engine::EventToken _closeToken = 0;
    engine::EventToken _buyToken = 0;
};

// A plain offer: one product, its discount as "%40".
class OfferPopupItem final : public BaseOfferPopupItem {
protected:
    std::string GetDiscountText(int percent) const override;
};

}  // namespace game
