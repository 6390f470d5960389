#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/EngineSystem.h"

namespace game {

// The deployment settings of the services: endpoints, keys, tokens and the support address. They
// come from the data folder's services.json and the environment (which wins), never from the
// repository, and are never logged. An empty value switches its feature off.
struct DeploymentSettings {
    std::string exceptionWebhook;  // chat webhook of exception reports
    std::string purchaseWebhook;   // chat webhook of purchase reports
    std::string supportAddress;    // the support mail's address
    std::string adSdkKey;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string bannerUnit;
    std::string attributionAppToken;
    std::map<std::string, std::string> attributionEvents;  // event key -> token
    std::string productAnalyticsKey;
    std::string impressionAnalyticsKey;
    // Plain settings with a built-in value.
    std::string adPlatform = "AppLovin";           // "ad_platform" of ad impressions
    std::string reportEmoji = ":rotating_light:";  // opens the exception report's header
    // The app's store page is the address followed by the app id ("rate us" without a prompt).
    std::string storePageAddress = "https://play.google.com/store/apps/details?id=";
    std::string appId = "com.quadrelle.game";

    // The event keys the attribution service knows: the product ids of the no-ads packs, the ad
    // impression and the level milestones.
    static const std::vector<std::string>& AttributionKeys();
    static const std::vector<int>& MilestoneLevels();
};

// Where the services find their deployment settings for one engine. Until LoadDeployment runs
// every value is empty, so tests and tools never reach a real endpoint by accident.
class ServiceSettings final : public engine::EngineSystem {
public:
    explicit ServiceSettings(engine::Engine&) {}

    static ServiceSettings& Current();

    using Environment = std::function<const char*(const char*)>;
    static constexpr std::string_view FileName = "services.json";

    // Reads <dataDir>/services.json, then the QUADRELLE_* environment variables. A file that is not
    // a JSON object, and a member of the wrong kind, are logged by name and skipped.
    static DeploymentSettings Read(const std::filesystem::path& dataDir, const Environment& environment);
    // The same for the game's data folder and the process environment; replaces the settings.
    void LoadDeployment();

    const DeploymentSettings& Get() const { return _settings; }
    void Set(DeploymentSettings settings) { _settings = std::move(settings); }

    // Logs once per engine that a feature is off for want of a setting; names the setting, never a value.
    void SayUnset(std::string_view feature, std::string_view setting);

private:
    DeploymentSettings _settings;
    std::set<std::string, std::less<>> _said;
};

}  // namespace game
