/*
 * Declares the price paid from the record's Connect count; its "sink" report comes from
 * BoosterConsumer.
 */
#pragma once

#include <string>

#include "game/consumers/BoosterConsumer.h"

namespace game {

// A price in Link boosters.
class ConnectConsumer : public BoosterConsumer {
public:
    ConsumerType Type() const override { return ConsumerType::Connect; }
    int Value() const override;
    BasePopup* GetPopup() override;

protected:
    void OnSubtract(int amount) override;
};

}  // namespace game
