#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/cloud/CloudApp.h"
#include "engine/sdk/cloud/ICloudFunctions.h"
#include "engine/sdk/cloud/IRemoteConfig.h"
#include "engine/tasks/Task.h"

namespace engine::sdk {

class AdMediation;
class AssetBundles;
class IAppleExtensions;
class IGooglePlayExtensions;

struct RestoreResult {
    bool success = false;
    std::string message;
};

// Awaitable forms of the stand-ins' callback calls, for code written as tasks. Each task ends
// when the callback comes (on a later frame); a stand-in that drops its callback cancels it.
class SdkTasks {
public:
    static Task<DependencyStatus> CheckDependenciesAsync(CloudApp& app);
    static Task<> SetDefaultsAsync(IRemoteConfig& config, std::map<std::string, std::string> defaults);
    static Task<FetchResult> FetchAsync(IRemoteConfig& config, double cacheAgeSeconds);
    static Task<bool> ActivateAsync(IRemoteConfig& config);
    static Task<FunctionResult> CallAsync(ICloudFunctions& functions, const std::string& name,
                                          nlohmann::json data,
                                          std::optional<double> timeoutSeconds = std::nullopt);
    static Task<AdSdkConfiguration> InitializeAsync(AdMediation& ads);
    static Task<RestoreResult> RestoreAsync(IAppleExtensions& apple);
    static Task<RestoreResult> RestoreAsync(IGooglePlayExtensions& google);
    static Task<std::int64_t> GetDownloadSizeAsync(AssetBundles& bundles, std::vector<std::string> keys);
};

}  // namespace engine::sdk
