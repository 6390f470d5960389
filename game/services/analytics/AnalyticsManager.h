#pragma once

#include <string>

#include "engine/util/DateTime.h"
#include "framework/core/BaseComponent.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace engine::sdk {
struct Product;
}

namespace game {

struct AdvertisementInfo;

// The one analytics facade: custom events go to the first analytics service and the cloud
// backend's; level milestones, purchases and ad impressions also to the attribution service.
// A failure in one service is logged and never stops the others or the caller.
class AnalyticsManager : public framework::BaseComponent {
public:
    // The live manager; a second one destroys itself.
    static AnalyticsManager* Instance();

    // Start-up: starts the "All" stopwatch and attaches the ad-revenue handler, once.
    static void Init();

    static void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters = nullptr);
    static void OnMadeMistake(const AnalyticsParameters& parameters);
    // Called before the level counter rises: the milestone is the level just won (none for dailies).
    static void OnLevelCompleted(const AnalyticsParameters& props, bool isDaily);
    static void OnGameEventStarted(const AnalyticsParameters& props);
    static void OnGameEventEnded(const AnalyticsParameters& props);
    static void OnGameEventCompleted(const AnalyticsParameters& props);
    static void OnGameEventStepCompleted(const AnalyticsParameters& props);
    // An unreadable receipt or payload leaves their fields empty; every service is still told.
    static void OnPurchaseCompleted(const engine::sdk::Product& product,
                                    const AnalyticsParameters& parameters);
    static void OnGameStarted();

    // "2025/3/5": year, month and day without leading zeros.
    static std::string GetDateFormat(engine::DateTime date);
    // The "daily" property: the played daily puzzle's date, or "-1".
    static std::string GetDaily();

protected:
    void Awake() override;

private:
    static void OnAdRevenuePaid(const AdvertisementInfo& info);
    bool _adRevenueAttached = false;
};

}  // namespace game
