#pragma once

#include <string>

#include "game/consumers/BoosterConsumer.h"

namespace game {

// A price in lives. Paying restarts the refill interval, and the last life reports "out_of_lives".
class LifeConsumer : public BoosterConsumer {
public:
    ConsumerType Type() const override { return ConsumerType::Life; }
    int Value() const override;
    BasePopup* GetPopup() override;

protected:
    void OnSubtract(int amount) override;
    void OnExecuted(bool isExecuted) override;
};

}  // namespace game
