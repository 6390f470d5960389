/*
 * Starts the impression analytics system with the key from the service settings, after the base
 * component has done its own start.
 */
#include "game/services/analytics/GameAnalyticsManager.h"

#include "engine/loop/Engine.h"
#include "engine/sdk/analytics/ImpressionAnalytics.h"
#include "game/services/ServiceSettings.h"

namespace game {

void GameAnalyticsManager::OnStarted() {
    BaseComponent::OnStarted();
    engine::Engine::Current().GetSystem<engine::sdk::ImpressionAnalytics>().Initialize(
        ServiceSettings::Current().Get().impressionAnalyticsKey);
}

}  // namespace game
