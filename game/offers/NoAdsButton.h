#pragma once

#include <memory>

#include "engine/tween/TweenHandle.h"
#include "game/offers/BaseOfferData.h"
#include "game/ui/UIButton.h"

namespace game {

// The level scene's pulsing way into the no-ads offer; hidden for a player who owns no-ads and
// while there is no no-ads offer to open.
class NoAdsButton : public UIButton {
public:
    static constexpr float PulseScale = 1.1f;
    static constexpr double PulseSeconds = 0.5;

    const std::shared_ptr<BaseOfferData>& OfferData() const { return _offerData; }
    bool IsPulsing() const { return _pulse.IsActive(); }

    void OnButtonClick() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<BaseOfferData> _offerData;
    engine::tween::TweenHandle _pulse;
};

}  // namespace game
