/*
 * Fills a menu button from its slot's saved record and the store's discount. Initialize copies the
 * run's name, start and duration, so later changes to the slot do not move the countdown. The
 * offer manager then reads those values and passes the remaining seconds to UpdateTime.
 */
#include "game/offers/OfferButton.h"

#include "framework/json/DateTimeParser.h"
#include "game/audio/Localization.h"
#include "game/clock/TimerController.h"
#include "game/offers/OfferManager.h"
#include "game/store/StoreManager.h"

namespace game {

std::shared_ptr<BaseOfferData> OfferButtonData::GetData() const { return OfferManager::GetOfferData(_key); }

void OfferButton::Initialize(const std::string& slot, const std::string& productId) {
    _offerButtonData = std::make_unique<OfferButtonData>(slot);
    if (const auto record = _offerButtonData->GetData()) {
        _name = record->ID;
        _createdTime = record->CreatedTime;
        _duration = record->Duration;
        // Drops the time parsed for an earlier run; GetCreatedTime would otherwise keep returning
        // it.
        _createTime.reset();
    }
    const int percent = StoreManager::GetDiscount(OfferManager::StoreName, productId);
    if (engine::GameObject* badge = discount.Get()) badge->SetActive(percent != 0);
    if (framework::TextAdapter* text = discountText.Get()) text->SetText(Localization::GetPercent(percent));
}

engine::DateTime OfferButton::GetCreatedTime() {
    // Parsed on the first request and kept, since the countdown asks for it at each update.
    if (!_createTime) _createTime = framework::DateTimeParser::From(_createdTime);
    return *_createTime;
}

void OfferButton::UpdateTime(float seconds) {
    if (framework::TextAdapter* text = timer.Get()) text->SetText(TimerController::GetRemainingTime(seconds));
}

}  // namespace game
