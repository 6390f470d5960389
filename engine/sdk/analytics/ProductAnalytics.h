#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkScheduler.h"

namespace engine::sdk {

struct AdRevenueEvent {
    std::string adType;  // "interstitial", "rewarded", "banner"
    std::string provider;
    std::string adUnit;
    double revenue = 0;
};

struct PurchaseValidation {
    std::string store;
    std::string currency;
    double amount = 0;
    std::string itemId;
    std::string category;
    std::string receipt;    // the signed purchase JSON
    std::string signature;  // its signature
};

// The first analytics SDK: init, push start, custom events with text parameters, ad revenue
// events, purchase validation (checked against the simulated store's signature), user
// attributes and its own user id. Everything is recorded to <data>/sdk/product_analytics.jsonl.
class ProductAnalytics final : public EngineSystem {
public:
    explicit ProductAnalytics(Engine& engine);

    void Initialize(const std::string& apiKey);
    bool IsInitialized() const { return _initialized; }
    void StartPush();
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
    void ReportAdRevenue(const AdRevenueEvent& event);
    // valid is false for a purchase whose signature is not the store's; answered on a later frame.
    void ValidatePurchase(const PurchaseValidation& purchase,
                          std::function<void(bool valid, const std::string& message)> done);
    void SetUserAttribute(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id);
    const std::string& UserId() const { return _userId; }

    void OnPhase(FramePhase phase) override;

private:
    void Record(std::string_view call, const nlohmann::json& request, const nlohmann::json& answer = nullptr);

    Engine& _engine;
    SdkScheduler _scheduler;
    bool _initialized = false;
    std::string _userId;
};

}  // namespace engine::sdk
