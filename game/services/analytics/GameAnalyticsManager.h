#pragma once

#include "framework/core/BaseComponent.h"

namespace game {

// The second analytics service. It sees ad impressions only through its own link to the ad
// SDK, which it makes when it starts.
class GameAnalyticsManager : public framework::BaseComponent {
protected:
    void OnStarted() override;
};

}  // namespace game
