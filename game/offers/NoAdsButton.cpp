#include "game/offers/NoAdsButton.h"

#include "engine/tween/Tweens.h"
#include "game/offers/OfferManager.h"
#include "game/player/User.h"

namespace game {

void NoAdsButton::Start() {
    UIButton::Start();
    _offerData = OfferManager::GetOfferData(OfferManager::NO_ADS);
    // Without a no-ads offer to open (none today, or its look did not load) a tap would do nothing.
    if (User::HasNoAds() || !_offerData || !_offerData->IsAvailable()) {
        _offerData = nullptr;
        GetGameObject().SetActive(false);
        return;
    }
    _pulse = engine::tween::Scale(GetRectTransform(), PulseScale, PulseSeconds)
                 .SetEase(engine::tween::Ease::InOutSine)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo)
                 .SetLink(*this);
}

void NoAdsButton::OnButtonClick() {
    if (OfferManager* offers = OfferManager::Instance()) offers->ShowOffer(_offerData);
    UIButton::OnButtonClick();
}

void NoAdsButton::OnDestroy() {
    _pulse.Kill();
    UIButton::OnDestroy();
}

}  // namespace game
