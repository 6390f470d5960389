#pragma once

#include <string>

#include "game/consumers/BoosterConsumer.h"

namespace game {

// A price in magnifier points: the whole charge, whatever the amount says.
class MagnifierConsumer : public BoosterConsumer {
public:
    ConsumerType Type() const override { return ConsumerType::Magnifier; }
    int Value() const override;
    bool IsActive() const override;
    BasePopup* GetPopup() override;

protected:
    void OnSubtract(int amount) override;
};

}  // namespace game
