/*
 * Sells no-ads in its own popup. Start gives the buy button its reward and listens for the
 * completed purchase, which hides the popup; OnDestroy drops that subscription. Showing and hiding
 * also switch the ad banner off and on, but just in the level scene.
 */
#include "game/offers/NoAdsPopup.h"

#include <memory>
#include <vector>

#include "game/app/App.h"
#include "game/rewards/NoAdsReward.h"
#include "game/services/ads/ApplovinManager.h"

namespace game {
namespace {

constexpr const char* LevelScene = "Main";

}  // namespace

void NoAdsPopup::Start() {
    BasePopup::Start();
    PurchasedButton* buy = buyButton.Get();
    if (!buy) return;
    auto noAds = std::make_shared<NoAdsReward>();
    noAds->Amount = 1;
    // The place is read when the popup starts, so the reward carries the scene that was current
    // then.
    noAds->Place = App::GetScenePlace();
    buy->Initialize({noAds});
    _completedToken = buy->Completed.Subscribe([this](framework::IAPItem&) { Hide(true); }, *this);
}

void NoAdsPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

void NoAdsPopup::OnDestroy() {
    if (PurchasedButton* buy = buyButton.Get()) buy->Completed.Unsubscribe(_completedToken);
    BasePopup::OnDestroy();
}

void NoAdsPopup::OnShow() {
    if (App::GetScenePlace() != LevelScene) return;
    if (ApplovinManager* ads = ApplovinManager::Instance()) ads->HideBanner();
}

void NoAdsPopup::OnHide() {
    // The same scene test as in OnShow, so hiding the popup elsewhere does not bring up a banner.
    if (App::GetScenePlace() != LevelScene) return;
    if (ApplovinManager* ads = ApplovinManager::Instance()) ads->ShowBanner();
}

}  // namespace game
