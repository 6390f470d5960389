/*
 * Measures the wait since a rule's last stamp on the service context's clock, against a limit read
 * afresh at each check.
 */
#include "game/services/ads/BaseInterstitialTimeController.h"

#include "game/services/ServiceContext.h"

namespace game {

bool BaseInterstitialTimeController::EnoughTimePassed() {
    const ServiceContext& context = ServiceContext::Current();
    // Truncated: 59.9 seconds count as 59 and fail a wait of 60.
    const std::int64_t elapsed = (context.Now() - _lastShowed).Ticks() / engine::TimeSpan::TicksPerSecond;
    return elapsed >= context.GameConfig(FrequencyKey());
}

void BaseInterstitialTimeController::InterstitialShowed() {
    UpdateLastShowed();
}

void BaseInterstitialTimeController::UpdateLastShowed() {
    _lastShowed = ServiceContext::Current().Now();
}

}  // namespace game
