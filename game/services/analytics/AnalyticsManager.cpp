/*
 * Fans each game event out to the analytics services, with every service call in its own guard so
 * that an exception in one leaves the next to run. Custom events all pass through one method that
 * tells two services, while purchases, ad impressions and level milestones also reach attribution.
 * Most entry points are static and need no live manager. The instance matters for ad revenue: it
 * owns the subscription and the flag that keeps it single, so it must be awake, along with the ad
 * manager, before start-up attaches the handler.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include <exception>

#include "engine/sdk/purchasing/Product.h"
#include "engine/util/Format.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceContext.h"
#include "game/services/ads/AdvertisementInfo.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/ByteBrewManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/analytics/PayloadAndroid.h"
#include "game/services/analytics/Receipt.h"

namespace game {
namespace {

// A function-local static is built on first use, so no other static's initialization order
// matters.
engine::Ref<AnalyticsManager>& InstanceRef() {
    static engine::Ref<AnalyticsManager> instance;
    return instance;
}

// Runs one service's part; its failure is a warning, so the other services and the caller go on.
template <typename Call>
void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        framework::Debugger::LogWarning(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
    return InstanceRef().Get();
}

void AnalyticsManager::Awake() {
    BaseComponent::Awake();
    // Returns before the reference is overwritten, so the first manager stays the live one while
    // the duplicate's whole game object goes.
    if (AnalyticsManager* other = Instance(); other && other != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    InstanceRef() = this;
}

void AnalyticsManager::Init() {
    ServiceContext::Current().startTimer("All");
    AnalyticsManager* self = Instance();
    // A second subscription would report each impression twice.
    if (self && self->_adRevenueAttached) return;
    ApplovinManager* ads = ApplovinManager::Instance();
    // The flag stays false on this path, so a later call can still attach once both managers
    // exist.
    if (!self || !ads) {
        framework::Debugger::LogWarning(
            "AnalyticsManager: no analytics or ad manager; ad impressions are not reported");
        return;
    }
    ads->AdRevenuePaidEvent.Subscribe(&AnalyticsManager::OnAdRevenuePaid, *self);
    self->_adRevenueAttached = true;
}

void AnalyticsManager::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    Guarded("ByteBrew event", [&] { ByteBrewManager::CustomEvent(eventName, parameters); });
    Guarded("Firebase event", [&] { FirebaseManager::CustomEvent(eventName, parameters); });
}

void AnalyticsManager::OnMadeMistake(const AnalyticsParameters& parameters) {
    CustomEvent("made_mistake", parameters);
}

void AnalyticsManager::OnLevelCompleted(const AnalyticsParameters& props, bool isDaily) {
    // With the player at level 12 this sends "level_12_completed". A daily puzzle skips only the
    // milestone; the custom event below goes out either way.
    if (!isDaily) {
        Guarded("Attribution milestone", [] {
            // Without a player record there is no level to name, so no milestone is sent.
            if (IPlayerRecord* user = ServiceContext::Current().Player())
                AdjustManager::OnLevelCompleted(user->GetLevel());
        });
    }
    CustomEvent("level_completed", props);
}

void AnalyticsManager::OnGameEventStarted(const AnalyticsParameters& props) {
    CustomEvent("event_started", props);
}
void AnalyticsManager::OnGameEventEnded(const AnalyticsParameters& props) {
    CustomEvent("event_ended", props);
}
void AnalyticsManager::OnGameEventCompleted(const AnalyticsParameters& props) {
    CustomEvent("event_completed", props);
}
void AnalyticsManager::OnGameEventStepCompleted(const AnalyticsParameters& props) {
    CustomEvent("step_completed", props);
}

void AnalyticsManager::OnPurchaseCompleted(const engine::sdk::Product& product,
                                           const AnalyticsParameters& parameters) {
    PayloadAndroid payload;
    // The receipt wraps the payload as text, hence two parses. If either throws, the assignment
    // never happens and the payload keeps its default state for the calls below.
    Guarded("Receipt reading",
            [&] { payload = PayloadAndroid::Parse(Receipt::Parse(product.receipt).payload); });
    Guarded("ByteBrew purchase", [&] { ByteBrewManager::OnPurchaseCompleted(product, parameters, payload); });
    Guarded("Firebase purchase", [&] { FirebaseManager::OnPurchaseCompleted(product, parameters, payload); });
    // Attribution works from the product alone, so an unreadable receipt doesn't affect its
    // revenue event.
    Guarded("Attribution revenue", [&] { AdjustManager::OnPurchaseCompleted(product); });
}

void AnalyticsManager::OnGameStarted() {
    Guarded("ByteBrew game start", [] { ByteBrewManager::OnGameStarted(); });
    Guarded("Firebase game start", [] { FirebaseManager::OnGameStarted(); });
}

// ByteBrewManager sends its own "ad_impression" event from here, not through this class's
// CustomEvent, so Firebase isn't told of the same impression twice.
void AnalyticsManager::OnAdRevenuePaid(const AdvertisementInfo& info) {
    Guarded("ByteBrew ad impression", [&] { ByteBrewManager::OnAdRevenued(info); });
    Guarded("Attribution ad impression", [&] { AdjustManager::OnAdRevenued(info); });
    Guarded("Firebase ad impression", [&] { FirebaseManager::OnAdRevenued(info); });
}

std::string AnalyticsManager::GetDateFormat(engine::DateTime date) {
    return engine::Format("{0}/{1}/{2}", date.Year(), date.Month(), date.Day());
}

std::string AnalyticsManager::GetDaily() {
    // Read anew on each call, so an event carries the date selected at the moment it is built.
    const auto date = ServiceContext::Current().selectedDate();
    return date ? GetDateFormat(*date) : std::string("-1");
}

}  // namespace game
