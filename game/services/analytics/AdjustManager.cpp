/*
 * Starts the attribution SDK after the ad SDK and turns game events into token-based attribution
 * events. Start-up either begins at once or waits for the ad manager's event, then needs an app
 * token to go on. The senders are static and look up the settings on each call, so they work
 * without an instance, but they send nothing until the SDK has started. Plain events go through
 * one lookup by key, while purchases pick their token themselves and add price and transaction
 * data.
 */
#include "game/services/analytics/AdjustManager.h"

#include "engine/loop/Engine.h"
#include "engine/sdk/attribution/Attribution.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "engine/sdk/purchasing/Product.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/ApplovinManager.h"

namespace game {
namespace {

engine::sdk::Attribution& Sdk() {
    return engine::Engine::Current().GetSystem<engine::sdk::Attribution>();
}

}  // namespace

void AdjustManager::OnStarted() {
    BaseComponent::OnStarted();
    ApplovinManager* ads = ApplovinManager::Instance();
    // Without an ad manager there is no event to wait for, and one that is already initialized has
    // raised its event, so both cases begin now.
    if (!ads || ads->IsInitialized()) {
        Begin();
        return;
    }
    // The handler needs its own token, which exists only after Subscribe returns; the shared
    // holder is captured first and filled afterwards.
    auto token = std::make_shared<engine::EventToken>();
    *token = ads->Initialized.Subscribe(
        [this, token] {
            // Looked up again because the ad manager may be gone by then; unsubscribing keeps a
            // second raise from starting attribution twice.
            if (ApplovinManager* manager = ApplovinManager::Instance())
                manager->Initialized.Unsubscribe(*token);
            Begin();
        },
        *this);
}

void AdjustManager::Begin() {
    const std::string& appToken = ServiceSettings::Current().Get().attributionAppToken;
    if (appToken.empty()) {
        ServiceSettings::Current().SayUnset("Attribution", "attributionAppToken");
        return;
    }
    const auto& panel = engine::Engine::Current().GetSystem<engine::sdk::DeveloperOptions>();
    // Both conditions are needed for the sandbox, and they are read once, here: a later change of
    // the panel doesn't move a started SDK.
    const bool sandbox = panel.Enabled() && panel.EntryTrigger();
    engine::sdk::AttributionConfig config;
    config.appToken = appToken;
    config.environment = sandbox ? engine::sdk::AttributionEnvironment::Sandbox
                                 : engine::sdk::AttributionEnvironment::Production;
    config.verbose = true;
    Sdk().Start(config);
    framework::Debugger::Log(std::string("Attribution started in ") + (sandbox ? "sandbox" : "production"));
}

void AdjustManager::Track(const std::string& key) {
    const auto& events = ServiceSettings::Current().Get().attributionEvents;
    const auto it = events.find(key);
    // An empty token counts as a missing one. Only keys on the deployment's own list are reported
    // as unset, so a milestone such as "level_7_completed" that isn't on it is dropped silently.
    if (it == events.end() || it->second.empty()) {
        const auto& keys = DeploymentSettings::AttributionKeys();
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            ServiceSettings::Current().SayUnset("Attribution event " + key, "attributionEvents");
        return;
    }
    // An event that comes before the start is dropped, not queued.
    if (!Sdk().IsStarted()) return;
    engine::sdk::AttributionEvent event;
    event.eventToken = it->second;
    Sdk().TrackEvent(event);
}

void AdjustManager::OnLevelCompleted(int level) {
    Track("level_" + std::to_string(level) + "_completed");
}

void AdjustManager::OnAdRevenued(const AdvertisementInfo&) {
    Track("ad_impression");
}

void AdjustManager::OnPurchaseCompleted(const engine::sdk::Product& product) {
    const std::string& id = product.definition.id;
    const auto& events = ServiceSettings::Current().Get().attributionEvents;
    // The token in the settings wins over the context's one for the product; with neither, nothing
    // is sent or logged.
    if (const auto it = events.find(id); it != events.end() && !it->second.empty()) {
        TrackRevenue(product, it->second);
    } else if (const auto token = ServiceContext::Current().productAttributionToken(id);
               token && !token->empty()) {
        TrackRevenue(product, *token);
    }
}

void AdjustManager::TrackRevenue(const engine::sdk::Product& product, const std::string& token) {
    if (!Sdk().IsStarted()) return;
    engine::sdk::AttributionEvent event;
    event.eventToken = token;
    event.revenue =
        engine::sdk::AttributionRevenue{product.metadata.localizedPrice, product.metadata.isoCurrencyCode};
    event.transactionId = product.transactionID;
    event.productId = product.definition.id;
    IPlayerRecord* user = ServiceContext::Current().Player();
    // The parameter is sent even without a player, with an empty value.
    event.callbackParameters["user_id"] = user ? user->DeviceID() : std::string();
    Sdk().TrackEvent(event);
    framework::Debugger::LogWarning("Attribution revenue of " + product.definition.id);
}

}  // namespace game
