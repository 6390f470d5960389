#pragma once

#include <string>

#include "game/consumers/BoosterConsumer.h"

namespace game {

// A price in Skip boosters.
class PassConsumer : public BoosterConsumer {
public:
    ConsumerType Type() const override { return ConsumerType::Pass; }
    int Value() const override;
    BasePopup* GetPopup() override;

protected:
    void OnSubtract(int amount) override;
};

}  // namespace game
