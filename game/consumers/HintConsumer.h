#pragma once

#include <string>

#include "game/consumers/BoosterConsumer.h"

namespace game {

// A price in Hint boosters.
class HintConsumer : public BoosterConsumer {
public:
    ConsumerType Type() const override { return ConsumerType::Hint; }
    int Value() const override;
    BasePopup* GetPopup() override;

protected:
    void OnSubtract(int amount) override;
};

}  // namespace game
