#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/offers/BaseOfferPopupItem.h"

namespace game {

// A choose-one offer: one buy button per product, each with its slice of the rewards and its
// own badge; in order, only the next product is buyable, the bought ones ticked, later ones locked.
class ChooseOneOfferPopupItem final : public BaseOfferPopupItem {
public:
    // Set by the template, one entry per product position.
    std::vector<engine::Ref<PurchasedButton>> buttons;
    std::string rewardPrefab = "RewardComponent";
    std::vector<engine::Ref<engine::GameObject>> rewardParents;
    std::vector<engine::Ref<engine::ui::GridLayoutGroup>> grids;
    bool isInOrder = true;
    std::vector<engine::Ref<engine::GameObject>> discounts;
    std::vector<engine::Ref<framework::TextAdapter>> discountTexts;
    std::vector<engine::Ref<engine::GameObject>> lockedImages;
    std::vector<engine::Ref<engine::GameObject>> tickImages;

    void Initialize(std::shared_ptr<BaseOfferData> record, int maxAvailable) override;

protected:
    void InitializePurchaseButton(const BaseOfferData& record) override;
    std::string GetDiscountText(int percent) const override;
    void OnDestroy() override;

private:
    // The products the template can hold.
    std::size_t Positions(const ChooseOneOfferData& record) const;
    engine::Task<> LayOutInOrderNextFrame();
    void LayOutInOrder(const ChooseOneOfferData& record);

    std::vector<engine::EventToken> _buttonTokens;
};

}  // namespace game
