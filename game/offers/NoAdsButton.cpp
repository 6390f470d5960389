#include "game/offers/NoAdsButton.h"

#include "engine/tween/Tweens.h"
#include "game/offers/OfferManager.h"
#include "game/player/User.h"

namespace game {

void NoAdsButton::Start() {
    UIButton::Start();
    if (User::HasNoAds()) {
        GetGameObject().SetActive(false);
        return;
    }
    _pulse = engine::tween::Scale(GetRectTransform(), PulseScale, PulseSeconds)
                 .SetEase(engine::tween::Ease::InOutSine)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo)
                 .SetLink(*this);
    _offerData = OfferManager::GetOfferData(OfferManager::NO_ADS);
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
