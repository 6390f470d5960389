/*
 * Pays from the coin count in the player record and, when coins run short, reports that and offers
 * the store popup.
 */
#include "game/consumers/CoinConsumer.h"

#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/store/StorePopup.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game {

int CoinConsumer::Value() const {
    const User* record = UserManager::Record();
    // Without a record the count is 0, so IsActive refuses the payment before OnSubtract could
    // throw.
    return record ? record->Coin() : 0;
}

void CoinConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetCoin(user.Coin() - amount);
}

void CoinConsumer::SendAnalytics() {
    SendSink();
}

BasePopup* CoinConsumer::GetPopup() {
    AnalyticsManager::CustomEvent("out_of_coins", {{"reason", Reason}});
    return PopupService::GetPopup<StorePopup>();
}

}  // namespace game
