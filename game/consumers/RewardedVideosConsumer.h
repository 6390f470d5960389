#pragma once

#include <string>

#include "game/consumers/Consumer.h"

namespace game {

// Paid by watching a rewarded ad: success runs only when the ad grants its reward.
class RewardedVideosConsumer : public Consumer {
public:
    ConsumerType Type() const override { return ConsumerType::RewardedVideos; }
    int Value() const override;
    // A rewarded ad is ready.
    bool IsActive() const override;
    std::string GetFormatedAmount() const override { return "Free"; }
    BasePopup* GetPopup() override;

protected:
    // Nothing is taken.
    void OnSubtract(int) override {}
    void SendAnalytics() override;
    // The consumer saves nothing.
    void Save() override;
    // Shows the ad; success waits for its reward.
    void OnExecuted(bool isExecuted) override;
};

}  // namespace game
