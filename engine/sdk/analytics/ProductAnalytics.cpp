/*
 * Records the game's analytics calls and answers purchase checks against the simulated store. The
 * reporting methods go through one Record helper, which marks those made before Initialize instead
 * of refusing them. Validation is decided at once, but its callback is queued and runs in a later
 * Timed phase.
 */
#include "engine/sdk/analytics/ProductAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/purchasing/SimulatedStore.h"

namespace engine::sdk {
namespace {
constexpr std::string_view Service = "product_analytics";
}

ProductAnalytics::ProductAnalytics(Engine& engine) : _engine(engine), _scheduler(engine) {}

void ProductAnalytics::Record(std::string_view call, const nlohmann::json& request,
                              const nlohmann::json& answer) {
    // A null request becomes an empty object, so the early-call mark has somewhere to go.
    // StartPush before Initialize is thus recorded with just that mark.
    nlohmann::json r = request.is_null() ? nlohmann::json::object() : request;
    if (!_initialized && call != "Initialize") r["beforeInitialize"] = true;
    _engine.GetSystem<SdkRecorder>().Record(Service, call, r, answer);
}

void ProductAnalytics::Initialize(const std::string& apiKey) {
    Record("Initialize", {{"apiKey", apiKey}});
    _initialized = true;
}

void ProductAnalytics::StartPush() {
    Record("StartPush", nullptr);
}

void ProductAnalytics::ReportEvent(const std::string& name,
                                   const std::map<std::string, std::string>& parameters) {
    // A nameless event leaves a warning in the log and nothing in the recorder.
    if (name.empty()) {
        Log::Warning("product analytics: an event without a name is dropped");
        return;
    }
    Record("ReportEvent", {{"name", name}, {"parameters", parameters}});
}

void ProductAnalytics::ReportAdRevenue(const AdRevenueEvent& event) {
    Record("ReportAdRevenue", {{"adType", event.adType},
                               {"provider", event.provider},
                               {"adUnit", event.adUnit},
                               {"revenue", event.revenue}});
}

void ProductAnalytics::ValidatePurchase(const PurchaseValidation& purchase,
                                        std::function<void(bool, const std::string&)> done) {
    // Without a store in the engine there is nothing to check against, so the purchase counts as
    // invalid.
    const auto* store = _engine.FindSystem<SimulatedStore>();
    const bool valid = store && store->VerifySignature(purchase.receipt, purchase.signature);
    const std::string message = valid ? "" : "the purchase signature is not the store's";
    Record("ValidatePurchase",
           {{"store", purchase.store},
            {"currency", purchase.currency},
            {"amount", purchase.amount},
            {"itemId", purchase.itemId},
            {"category", purchase.category},
            {"receipt", purchase.receipt},
            {"signature", purchase.signature}},
           {{"valid", valid}});
    // The verdict and message are captured by value because the locals are gone when this runs. An
    // empty callback is accepted, and the verdict is still recorded.
    _scheduler.After(0, [valid, message, done = std::move(done)] {
        if (done) done(valid, message);
    });
}

void ProductAnalytics::SetUserAttribute(const std::string& name, const std::string& value) {
    Record("SetUserAttribute", {{"name", name}, {"value", value}});
}

void ProductAnalytics::SetUserId(const std::string& id) {
    _userId = id;
    Record("SetUserId", {{"id", id}});
}

void ProductAnalytics::OnPhase(FramePhase phase) {
    // Validation callbacks run only from here; without this call they would stay queued.
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
