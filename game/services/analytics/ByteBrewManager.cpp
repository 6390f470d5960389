/*
 * Feeds the product analytics SDK, which takes its event parameters as text. Each event starts
 * from a set of defaults about the player, device and experiments, lets the caller's parameters
 * override them, and is then logged and flattened into strings in one sending step. Purchases and
 * ad revenue make a second, typed report to the SDK besides their event. The SDK is initialized
 * when the component starts; the static senders don't check for that themselves.
 */
#include "game/services/analytics/ByteBrewManager.h"

#include <map>

#include "engine/device/DeviceInfo.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/analytics/ProductAnalytics.h"
#include "engine/sdk/purchasing/Product.h"
#include "engine/util/Format.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/AdvertisementInfo.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/PayloadAndroid.h"

namespace game {
namespace {

engine::sdk::ProductAnalytics& Sdk() {
    return engine::Engine::Current().GetSystem<engine::sdk::ProductAnalytics>();
}

std::string AdType(const std::string& format) {
    // The match is exact and in capitals; any other format, an unknown one included, is reported
    // as an interstitial.
    if (format == "REWARDED") return "rewarded";
    if (format == "BANNER") return "banner";
    return "interstitial";
}

}  // namespace

void ByteBrewManager::OnStarted() {
    BaseComponent::OnStarted();
    // Initialization comes before push is started on the same SDK, and the key is passed on
    // without a check.
    Sdk().Initialize(ServiceSettings::Current().Get().productAnalyticsKey);
    Sdk().StartPush();
}

AnalyticsParameters ByteBrewManager::GetDefaultProps(const AnalyticsParameters& parameters) {
    auto& context = ServiceContext::Current();
    auto& device = engine::Engine::Current().GetSystem<engine::device::DeviceInfo>();
    AnalyticsParameters props = AnalyticsParameters::object();
    // Without a player record these entries are left out altogether, so their absence differs from
    // a real zero.
    if (IPlayerRecord* user = context.Player()) {
        props["level"] = std::to_string(user->GetLevel());
        props["coin"] = std::to_string(user->Coin());
        props["pass"] = std::to_string(user->Pass());
        props["hint"] = std::to_string(user->Hint());
        props["connect"] = std::to_string(user->Connect());
        props["days"] = std::to_string(user->ElapsedDays());
        props["id"] = user->DeviceID();
        props["install_id"] = user->InstallID();
        props["bb_id"] = user->BBID();
    }
    props["lang"] = std::string(device.SystemLanguage());
    props["version"] = std::string(engine::device::DeviceInfo::Version());
    props["daily"] = AnalyticsManager::GetDaily();
    props["variant"] = context.experiment("Variant");
    props["test_name"] = context.experiment("TestName");
    // Merged last so that the caller wins: a "level" of 5 replaces the text default, and a null
    // "level" removes it from the event.
    AnalyticsProps::Merge(props, parameters);
    return props;
}

void ByteBrewManager::Send(const std::string& eventName, const AnalyticsParameters& props) {
    framework::Debugger::LogWarning("---- ByteBrew ----");
    // The log line is built from the typed values with secrets masked; the map sent below carries
    // them unmasked.
    framework::Debugger::LogWarning("Event: " + eventName +
                                    ", Parameters: " + AnalyticsProps::Describe(props));
    std::map<std::string, std::string> texts;
    // The map sorts by key, so the insertion order of the parameters ends here; a value of true is
    // sent as "True".
    for (const auto& [key, value] : props.items()) texts[key] = AnalyticsProps::TextOf(value);
    Sdk().ReportEvent(eventName, texts);
}

void ByteBrewManager::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    Send(eventName, GetDefaultProps(parameters));
}

void ByteBrewManager::OnGameStarted() {
    Send("game_started", GetDefaultProps(nullptr));
}

void ByteBrewManager::OnPurchaseCompleted(const engine::sdk::Product& product,
                                          const AnalyticsParameters& parameters,
                                          const PayloadAndroid& payload) {
    const std::string currency = product.metadata.isoCurrencyCode;
    // Narrowed once, so the event's amount and the validated one come from the same float.
    const float amount = static_cast<float>(product.metadata.localizedPrice);
    AnalyticsParameters props = GetDefaultProps(parameters);
    // Set after the merge, unlike the defaults, so the product's own values replace any the caller
    // gave under these names.
    props["currency"] = currency;
    props["amount"] = engine::FormatArg(amount).ToString();
    props["receipt"] = "";
    props["transaction"] = product.transactionID;

    engine::sdk::PurchaseValidation validation;
    validation.store = "Google Play Store";
    validation.currency = currency;
    validation.amount = amount;
    validation.itemId = product.metadata.localizedDescription;
    validation.category = "Store";
    // The validation gets the inner payload and its signature, not the product's whole receipt
    // text.
    validation.receipt = payload.json;
    validation.signature = payload.signature;
    const std::string productId = product.definition.id;
    // The id is captured by value, so the callback doesn't depend on the product still existing
    // when the answer comes.
    Sdk().ValidatePurchase(validation, [productId](bool valid, const std::string& message) {
        if (!valid)
            framework::Debugger::LogWarning("Purchase of " + productId + " not validated: " + message);
    });

    // Sent without waiting for the validation, whose outcome only decides whether a warning is
    // logged; a rejected purchase is therefore still counted here.
    Send("purchase_completed", props);
    Sdk().SetUserAttribute("purchaser", "true");
}

void ByteBrewManager::OnAdRevenued(const AdvertisementInfo& data) {
    // The revenue report uses the mapped type and the event below the raw one: a "BANNER" ad is
    // "banner" here and "BANNER" in "ad_format".
    Sdk().ReportAdRevenue({AdType(data.adFormat), data.networkName, data.adUnitIdentifier, data.revenue});
    // The revenue enters as a number and becomes text only in Send; the defaults are added on the
    // way.
    CustomEvent("ad_impression", {{"ad_platform", ServiceSettings::Current().Get().adPlatform},
                                  {"ad_source", data.networkName},
                                  {"ad_unit_name", data.adUnitIdentifier},
                                  {"ad_format", data.adFormat},
                                  {"value", data.revenue}});
}

}  // namespace game
