#pragma once

#include "engine/core/Ref.h"
#include "framework/text/TextAdapter.h"
#include "game/popups/BasePopup.h"
#include "game/store/PurchasedButton.h"

namespace game {

// A stand-alone sale of no-ads: its buy button grants no-ads placed at the scene it was bought
// in, and a completed buy hides it at once. In the level scene it takes the banner's place.
class NoAdsPopup : public BasePopup {
public:
    // Set by the template: the button knows its product; the price text is the template's.
    engine::Ref<PurchasedButton> buyButton;
    engine::Ref<framework::TextAdapter> price;

    void OnCloseButtonClick() override;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::EventToken _completedToken = 0;
};

}  // namespace game
