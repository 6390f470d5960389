/*
 * Declares the coin price, which fills in Consumer's payment steps and, without the booster base,
 * sends the "sink" event itself.
 */
#pragma once

#include <string>

#include "game/consumers/Consumer.h"

namespace game {

// A price in coins.
class CoinConsumer : public Consumer {
public:
    ConsumerType Type() const override { return ConsumerType::Coin; }
    int Value() const override;
    BasePopup* GetPopup() override;

protected:
    void OnSubtract(int amount) override;
    void SendAnalytics() override;
};

}  // namespace game
