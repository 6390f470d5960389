/*
 * Collects the services' deployment settings from a JSON file and from environment variables into
 * one plain struct. Read starts from the built-in values, lays the file over them and then the
 * environment, so the later source wins value by value. Both passes share one table of text
 * settings and one routine for attribution events. Bad input is logged by name and skipped, which
 * leaves whatever the earlier source had set. LoadDeployment has to run before a service reads its
 * settings, since Get just returns the stored copy.
 */
#include "game/services/ServiceSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"

namespace game {
namespace {

using framework::Debugger;

// Ties a JSON member and an environment variable to the struct field both of them fill, through a
// pointer to member, so one loop can serve every text setting.
struct TextSetting {
    std::string_view member;
    std::string_view variable;
    std::string DeploymentSettings::*field;
};

// A new text setting needs a field in DeploymentSettings and a row here; a member without a row is
// logged as unknown, and its variable is not looked up.
constexpr TextSetting TextSettings[] = {
    {"exceptionWebhook", "QUADRELLE_EXCEPTION_WEBHOOK", &DeploymentSettings::exceptionWebhook},
    {"purchaseWebhook", "QUADRELLE_PURCHASE_WEBHOOK", &DeploymentSettings::purchaseWebhook},
    {"supportAddress", "QUADRELLE_SUPPORT_ADDRESS", &DeploymentSettings::supportAddress},
    {"adSdkKey", "QUADRELLE_AD_SDK_KEY", &DeploymentSettings::adSdkKey},
    {"interstitialUnit", "QUADRELLE_INTERSTITIAL_UNIT", &DeploymentSettings::interstitialUnit},
    {"rewardedUnit", "QUADRELLE_REWARDED_UNIT", &DeploymentSettings::rewardedUnit},
    {"bannerUnit", "QUADRELLE_BANNER_UNIT", &DeploymentSettings::bannerUnit},
    {"attributionAppToken", "QUADRELLE_ATTRIBUTION_APP_TOKEN", &DeploymentSettings::attributionAppToken},
    {"productAnalyticsKey", "QUADRELLE_PRODUCT_ANALYTICS_KEY", &DeploymentSettings::productAnalyticsKey},
    {"impressionAnalyticsKey", "QUADRELLE_IMPRESSION_ANALYTICS_KEY",
     &DeploymentSettings::impressionAnalyticsKey},
    {"adPlatform", "QUADRELLE_AD_PLATFORM", &DeploymentSettings::adPlatform},
    {"reportEmoji", "QUADRELLE_REPORT_EMOJI", &DeploymentSettings::reportEmoji},
    {"storePageAddress", "QUADRELLE_STORE_PAGE_ADDRESS", &DeploymentSettings::storePageAddress},
    {"appId", "QUADRELLE_APP_ID", &DeploymentSettings::appId},
};
constexpr std::string_view EventsMember = "attributionEvents";
constexpr const char* EventsVariable = "QUADRELLE_ATTRIBUTION_EVENTS";

bool IsAttributionKey(const std::string& key) {
    const auto& keys = DeploymentSettings::AttributionKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Takes the tokens of a {key: token} object; other members are named in the log and skipped.
void ApplyEvents(const nlohmann::json& events, std::string_view source, DeploymentSettings& settings) {
    // The document from the environment may be valid JSON of another kind, such as a list, so the
    // kind is checked here for both sources.
    if (!events.is_object()) {
        Debugger::LogWarning(std::string(source) + ": attribution events need an object of key: token");
        return;
    }
    for (const auto& [key, token] : events.items()) {
        if (!IsAttributionKey(key)) {
            Debugger::LogWarning(std::string(source) + ": \"" + key +
                                 "\" is not an attribution event; skipped");
        } else if (!token.is_string()) {
            Debugger::LogWarning(std::string(source) + ": the token of \"" + key +
                                 "\" is not a text; skipped");
        } else {
            // Tokens are merged key by key. If the file sets two events and the environment names
            // one of them, the other keeps the file's token.
            settings.attributionEvents[key] = token.get<std::string>();
        }
    }
}

void ApplyFile(const std::filesystem::path& file, DeploymentSettings& settings) {
    std::error_code error;
    // A missing file is a normal case and stays silent. The error code overload keeps a file
    // system failure from throwing; it counts as missing too.
    if (!std::filesystem::exists(file, error)) return;
    const std::string source = std::string(ServiceSettings::FileName);
    // With exceptions turned off the parser returns a discarded value for malformed text, empty
    // text included, and the next check handles that together with a non-object root.
    const auto document = nlohmann::json::parse(engine::Files::TryReadAllText(file), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Debugger::LogWarning(source + " is not a JSON object; the services keep their built-in settings");
        return;
    }
    for (const auto& [member, value] : document.items()) {
        if (member == EventsMember) {
            ApplyEvents(value, source, settings);
            continue;
        }
        const auto* setting = std::find_if(std::begin(TextSettings), std::end(TextSettings),
                                           [&](const TextSetting& s) { return s.member == member; });
        if (setting == std::end(TextSettings)) {
            Debugger::LogWarning(source + ": unknown member \"" + member + "\" skipped");
        } else if (!value.is_string()) {
            Debugger::LogWarning(source + ": \"" + member + "\" needs a text; skipped");
        } else {
            // An empty text is accepted and replaces a built-in value, so "appId": "" leaves the
            // app id empty.
            settings.*(setting->field) = value.get<std::string>();
        }
    }
}

void ApplyEnvironment(const ServiceSettings::Environment& environment, DeploymentSettings& settings) {
    if (!environment) return;
    for (const auto& setting : TextSettings) {
        // The name is copied into a std::string because a string_view does not promise the
        // terminating null that a C lookup needs. A variable that is set but empty still overrides
        // the file; a null result means unset and changes nothing.
        if (const char* value = environment(std::string(setting.variable).c_str()))
            settings.*(setting.field) = value;
    }
    if (const char* events = environment(EventsVariable)) {
        const auto document = nlohmann::json::parse(events, nullptr, false);
        if (document.is_discarded()) {
            Debugger::LogWarning(std::string(EventsVariable) + " is not JSON; skipped");
        } else {
            ApplyEvents(document, EventsVariable, settings);
        }
    }
}

}  // namespace

// Each level listed here also becomes an attribution key through AttributionKeys, so adding 4
// makes "level_4_completed" an accepted event name.
const std::vector<int>& DeploymentSettings::MilestoneLevels() {
    static const std::vector<int> levels = {4,   5,   7,   10,  15,  20,  21,  25,  29,  30,  35,  40,  42,
                                            45,  47,  50,  53,  59,  60,  62,  70,  72,  77,  80,  84,  88,
                                            90,  100, 109, 120, 130, 140, 150, 160, 180, 195, 200, 234, 250,
                                            260, 287, 300, 331, 345, 350, 357, 400, 450, 465, 475, 500};
    return levels;
}

const std::vector<std::string>& DeploymentSettings::AttributionKeys() {
    // The lambda runs once, on the first call, and later calls share the same list. Level keys are
    // derived from MilestoneLevels, so the two lists cannot drift apart.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = {"bundle_no_ads", "no_ads", "no_ads_starter", "ad_impression"};
        for (int level : MilestoneLevels()) all.push_back("level_" + std::to_string(level) + "_completed");
        return all;
    }();
    return keys;
}

ServiceSettings& ServiceSettings::Current() {
    return engine::Engine::Current().GetSystem<ServiceSettings>();
}

DeploymentSettings ServiceSettings::Read(const std::filesystem::path& dataDir,
                                         const Environment& environment) {
    // Starts from a fresh struct, so nothing from an earlier load survives: a setting removed from
    // both sources falls back to its built-in value.
    DeploymentSettings settings;
    // An empty folder skips the file altogether instead of looking for it in the working
    // directory.
    if (!dataDir.empty()) ApplyFile(dataDir / FileName, settings);
    ApplyEnvironment(environment, settings);
    return settings;
}

void ServiceSettings::LoadDeployment() {
    // getenv is wrapped in a lambda to fit the Environment type, which also lets another caller of
    // Read supply its own lookup.
    _settings = Read(engine::Paths::PersistentDataPath(), [](const char* name) { return std::getenv(name); });
}

void ServiceSettings::SayUnset(std::string_view feature, std::string_view setting) {
    // The insert reports whether the feature is new. The key is the feature alone, so a second
    // missing setting of the same feature is not logged.
    if (!_said.insert(std::string(feature)).second) return;
    Debugger::LogWarning(std::string(feature) + ": off, \"" + std::string(setting) + "\" is not set in " +
                         std::string(FileName) + " or the environment");
}

}  // namespace game
