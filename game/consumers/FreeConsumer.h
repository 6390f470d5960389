#pragma once

#include <string>

#include "game/consumers/Consumer.h"

namespace game {

// No price: always paid, nothing taken or reported; the record is still saved.
class FreeConsumer : public Consumer {
public:
    ConsumerType Type() const override { return ConsumerType::Free; }
    int Value() const override;
    bool IsActive() const override { return true; }
    std::string GetFormatedAmount() const override { return "Claim"; }
    BasePopup* GetPopup() override;

protected:
    // Nothing is taken.
    void OnSubtract(int) override {}
};

}  // namespace game
