#pragma once

#include <string>

#include "framework/core/BaseComponent.h"

namespace engine::sdk {
struct Product;
}

namespace game {

struct AdvertisementInfo;

// The attribution service: level milestones, purchase revenue and ad impressions, each sent by
// the token its key has in the deployment settings. It starts once the ad SDK has, in the sandbox
// only while the developer options are on.
class AdjustManager : public framework::BaseComponent {
public:
    // Sends the event of a key; a key without a token is logged once and not tracked.
    static void Track(const std::string& key);
    static void OnLevelCompleted(int level);
    static void OnAdRevenued(const AdvertisementInfo& info);
    // The revenue of a purchase, by the product's own token or its remote one.
    static void OnPurchaseCompleted(const engine::sdk::Product& product);

protected:
    void OnStarted() override;

private:
    void Begin();
    static void TrackRevenue(const engine::sdk::Product& product, const std::string& token);
};

}  // namespace game
