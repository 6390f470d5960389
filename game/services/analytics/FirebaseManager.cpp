/*
 * Sends game events, purchases and ad impressions to the engine's CloudAnalytics system. Custom
 * events and purchases start as a JSON object from GetDefaultProps, pass through LogEvent, where
 * ToParameters turns them into a typed list, and end in Send. Ad impressions build their typed
 * list directly and join the path at Send. Nothing is kept between calls: the player record and
 * the experiment names are read from ServiceContext each time.
 */
#include "game/services/analytics/FirebaseManager.h"

#include "engine/device/DeviceInfo.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/purchasing/Product.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/AdvertisementInfo.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/PayloadAndroid.h"

namespace game {
namespace {

engine::sdk::CloudAnalytics& Sdk() {
    return engine::Engine::Current().GetSystem<engine::sdk::CloudAnalytics>();
}

// Makes the log text only; the list itself is not changed. A level of 7 and a variant "B" give
// "level=7, variant=B". A text whose name IsSecretName accepts shows as "***", while a number is
// printed under any name.
std::string Describe(const std::vector<engine::sdk::AnalyticsParameter>& list) {
    std::string text;
    for (const auto& parameter : list) {
        if (!text.empty()) text += ", ";
        text += parameter.name + "=";
        const bool isText = std::holds_alternative<std::string>(parameter.value);
        if (isText && engine::sdk::SdkRecorder::IsSecretName(parameter.name)) {
            text += "***";
            continue;
        }
        std::visit(
            [&text](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The branch is chosen at compile time for each kind of value, so a text is
                // appended as it is and the other kinds go through TextOf.
                if constexpr (std::is_same_v<T, std::string>) {
                    text += value;
                } else {
                    text += AnalyticsProps::TextOf(value);
                }
            },
            parameter.value);
    }
    return text;
}

}  // namespace

// Without a player record the seven player keys are absent, not zero, while version, daily and the
// experiment keys are still set. The caller's parameters are merged last, over a finished set of
// defaults.
AnalyticsParameters FirebaseManager::GetDefaultProps(const AnalyticsParameters& parameters) {
    auto& context = ServiceContext::Current();
    AnalyticsParameters props = AnalyticsParameters::object();
    if (IPlayerRecord* user = context.Player()) {
        props["level"] = user->GetLevel();
        props["coin"] = user->Coin();
        props["pass"] = user->Pass();
        props["hint"] = user->Hint();
        props["connect"] = user->Connect();
        props["days"] = user->ElapsedDays();
        props["id"] = user->DeviceID();
    }
    props["version"] = std::string(engine::device::DeviceInfo::Version());
    props["daily"] = AnalyticsManager::GetDaily();
    props["variant"] = context.experiment("Variant");
    props["test_name"] = context.experiment("TestName");
    AnalyticsProps::Merge(props, parameters);
    return props;
}

std::vector<engine::sdk::AnalyticsParameter> FirebaseManager::ToParameters(
    const AnalyticsParameters& parameters) {
    std::vector<engine::sdk::AnalyticsParameter> list;
    if (!parameters.is_object()) return list;
    for (const auto& [key, value] : parameters.items()) {
        // Unsigned JSON numbers count as integers here too. So {"level": 7, "ratio": 0.5, "mode":
        // "easy"} becomes an integer level and a text mode, and ratio leaves no entry.
        if (value.is_number_integer()) {
            list.push_back({key, value.get<std::int64_t>()});
        } else if (value.is_string()) {
            list.push_back({key, value.get<std::string>()});
        }
    }
    return list;
}

// Both paths end here. The log line is written before the SDK call and goes through Describe, so
// secret texts are masked in the log but reach the SDK in full.
void FirebaseManager::Send(const std::string& eventName,
                           const std::vector<engine::sdk::AnalyticsParameter>& list) {
    framework::Debugger::LogWarning("---- Firebase ----");
    framework::Debugger::LogWarning("Event: " + eventName + ", Parameters: " + Describe(list));
    Sdk().LogEvent(eventName, list);
}

void FirebaseManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    Send(eventName, ToParameters(parameters));
}

void FirebaseManager::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    LogEvent(eventName, GetDefaultProps(parameters));
}

void FirebaseManager::OnGameStarted() {
    auto& context = ServiceContext::Current();
    // The user id and properties come before the event because the SDK attaches them to events
    // logged afterwards. Without a player record the id is skipped, yet "game_started" is still
    // sent.
    if (IPlayerRecord* user = context.Player()) Sdk().SetUserId(user->DeviceID());
    Sdk().SetUserProperty("variant", context.experiment("Variant"));
    Sdk().SetUserProperty("test_name", context.experiment("TestName"));
    CustomEvent("game_started", nullptr);
}

void FirebaseManager::OnPurchaseCompleted(const engine::sdk::Product& product,
                                          const AnalyticsParameters& parameters,
                                          const PayloadAndroid& payload) {
    // The purchase keys are written after the merge, so they replace caller parameters of the same
    // name. The "receipt" key carries the payload's signature, which is empty when the payload
    // could not be read.
    AnalyticsParameters props = GetDefaultProps(parameters);
    props["currency"] = product.metadata.isoCurrencyCode;
    props["amount"] = static_cast<float>(product.metadata.localizedPrice);
    props["receipt"] = payload.signature;
    props["transaction"] = product.transactionID;
    LogEvent("purchase_completed", props);
}

void FirebaseManager::OnAdRevenued(const AdvertisementInfo& data) {
    auto& context = ServiceContext::Current();
    if (!context.cloudInitialized()) return;
    IPlayerRecord* user = context.Player();
    // This list is typed already, so the revenue does not pass ToParameters and its filter. A
    // missing player gives an empty id and does not hold the impression back.
    Send("ad_impression", {{"ad_platform", ServiceSettings::Current().Get().adPlatform},
                           {"ad_source", data.networkName},
                           {"ad_unit_name", data.adUnitIdentifier},
                           {"ad_format", data.adFormat},
                           {"value", data.revenue},
                           {"ad_placement", data.placement},
                           {"currency", std::string("USD")},
                           {"id", user ? user->DeviceID() : std::string()},
                           {"variant", context.experiment("Variant")},
                           {"test_name", context.experiment("TestName")}});
}

}  // namespace game
