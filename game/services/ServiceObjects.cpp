/*
 * Builds one object tree that holds the game's service components, then feeds the start-up assets
 * into the resources manager and hooks the debug options into the engine's developer options. Work
 * happens in the order written, so the assets are applied before the exception handler's object
 * exists. The caller gets back the root and owns no separate handle to the parts.
 */
#include "game/services/ServiceObjects.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/ByteBrewManager.h"
#include "game/services/analytics/GameAnalyticsManager.h"
#include "game/services/debug/DebugOptions.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/reports/ExceptionHandler.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/services/resources/StartupAssets.h"

namespace game {

engine::GameObject* ServiceObjects::Build(engine::GameObject* parent) {
    engine::GameObject* root = parent;
    if (!root) {
        root = engine::GameObject::Create("Services");
        // Needed just for the root made here: a passed parent is left as it is, and keeping it
        // across scene loads stays the caller's job.
        engine::DontDestroyOnLoad(root);
    }
    engine::GameObject* analytics = engine::GameObject::Create("AnalyticsManager", root);
    analytics->AddComponent<AnalyticsManager>();
    analytics->AddComponent<ByteBrewManager>();
    analytics->AddComponent<GameAnalyticsManager>();
    analytics->AddComponent<AdjustManager>();
    engine::GameObject::Create("ApplovinManager", root)->AddComponent<ApplovinManager>();
    engine::GameObject::Create("NotificationManager", root)->AddComponent<NotificationManager>();
    StartupAssets::Apply(*engine::GameObject::Create("ResourcesManager", root)->AddComponent<ResourcesManager>());
    engine::GameObject::Create("ExceptionHandler", root)->AddComponent<ExceptionHandler>();
    DebugOptions::Register(engine::Engine::Current().GetSystem<engine::sdk::DeveloperOptions>());
    return root;
}

}  // namespace game
