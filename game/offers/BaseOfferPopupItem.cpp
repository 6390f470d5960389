/*
 * Fills the popup content from one offer record and passes button clicks on to the owner as
 * events; it sells nothing itself. Initialize stores the record first, then sets the badge, the
 * buy button and the reward views from it. The two tokens guard against a second subscription when
 * Initialize runs again, and OnDestroy hands them back.
 */
#include "game/offers/BaseOfferPopupItem.h"

#include "game/audio/Localization.h"
#include "game/clock/TimerController.h"
#include "game/rewards/RewardAttributes.h"

namespace game {

void BaseOfferPopupItem::Initialize(std::shared_ptr<BaseOfferData> record, int maxAvailable) {
    if (UIButton* close = closeButton.Get(); close && !_closeToken)
        _closeToken = close->Click.Subscribe([this](UIButton&) { CloseButtonClick.Raise(*this); }, *this);
    _record = std::move(record);
    // Taken once: a later change to the record's Left does not reach Available() until the next
    // Initialize.
    _available = _record ? _record->Left : 0;
    _maxAvailable = maxAvailable;
    // Without a record the close button still works, but the texts and views keep what they had.
    if (!_record) return;
    if (engine::GameObject* badge = discount.Get()) badge->SetActive(_record->Discount != 0);
    if (framework::TextAdapter* text = discountText.Get()) text->SetText(GetDiscountText(_record->Discount));
    InitializePurchaseButton(*_record);
    InitializeRewards();
}

void BaseOfferPopupItem::InitializeRewards() {
    RewardsContainer* container = rewardsContainer.Get();
    if (!container || !_record) return;
    for (const auto& reward : _record->Rewards) {
        // This writes into the reward objects the record points to, not into copies, so other
        // holders of the same pointers see the place too.
        if (reward && reward->Place.empty()) reward->Place = _record->Asset;
    }
    // Cleared first so that a repeated Initialize does not add to the earlier views.
    container->Clear();
    container->Add<EnumToOfferRewardAttribute>(_record->Rewards);
}

void BaseOfferPopupItem::InitializePurchaseButton(const BaseOfferData& record) {
    PurchasedButton* buy = button.Get();
    if (!buy) return;
    buy->SetProductId(record.Product);
    if (!_buyToken) _buyToken = buy->Click.Subscribe([this](UIButton&) { OnPurchaseButtonClick(); }, *this);
    buy->Initialize(record.Rewards);
}

void BaseOfferPopupItem::UpdateTime(float seconds) {
    if (framework::TextAdapter* text = timerText.Get()) text->SetText(TimerController::GetRemainingTime(seconds));
}

void BaseOfferPopupItem::Show() {
    if (auto* group = animation.Get()) group->ChangeVisibility(true, false);
    if (GridLayoutCellScaler* grid = scaler.Get()) grid->Adjust();
}

void BaseOfferPopupItem::Hide() {
    if (auto* group = animation.Get()) group->ChangeVisibilityImmediate(false, false);
}

void BaseOfferPopupItem::OnDestroy() {
    if (UIButton* close = closeButton.Get()) close->Click.Unsubscribe(_closeToken);
    if (PurchasedButton* buy = button.Get()) buy->Click.Unsubscribe(_buyToken);
    BaseComponent::OnDestroy();
}

std::string OfferPopupItem::GetDiscountText(int percent) const { return Localization::GetOfferDiscount(percent); }

}  // namespace game
