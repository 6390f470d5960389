/*
 * Wraps calls that answer through a callback so that task code can await them. Each wrapper hands
 * Bridge a small starter; Bridge makes the completion source, gives it to the starter and returns
 * the task, and the callback later puts its answer into that source. An answer that reports a
 * failure is still a result, so the awaiting code has to look inside it.
 */
#include "engine/sdk/SdkTasks.h"

#include <memory>

#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/sdk/purchasing/IExtensionProvider.h"
#include "engine/tasks/CompletionSource.h"

namespace engine::sdk {
namespace {

// Starts the call with a callback that completes the task. The source lives in the callback,
// so a callback that is dropped unrun cancels the task.
template <typename T, typename Start>
Task<T> Bridge(Start start) {
    // Shared because the starter and the callback each hold a copy. Once Bridge returns, the copy
    // in the pending callback is what keeps the source alive.
    auto source = std::make_shared<CompletionSource<T>>();
    Task<T> task = source->GetTask();
    // The task is taken before the start, so a call that answers at once still completes the task
    // being returned.
    start(source);
    return task;
}

}  // namespace

Task<DependencyStatus> SdkTasks::CheckDependenciesAsync(CloudApp& app) {
    // The outer lambda can capture by reference because Bridge runs it before returning. The
    // callback outlives this function and takes only the source, by value.
    return Bridge<DependencyStatus>([&](auto source) {
        app.CheckDependencies([source](const DependencyStatus& s) { source->TrySetResult(s); });
    });
}

Task<> SdkTasks::SetDefaultsAsync(IRemoteConfig& config, std::map<std::string, std::string> defaults) {
    return Bridge<void>(
        [&](auto source) { config.SetDefaults(std::move(defaults), [source] { source->TrySetResult(); }); });
}

Task<FetchResult> SdkTasks::FetchAsync(IRemoteConfig& config, double cacheAgeSeconds) {
    return Bridge<FetchResult>([&](auto source) {
        config.Fetch(cacheAgeSeconds, [source](const FetchResult& r) { source->TrySetResult(r); });
    });
}

Task<bool> SdkTasks::ActivateAsync(IRemoteConfig& config) {
    return Bridge<bool>(
        [&](auto source) { config.Activate([source](bool changed) { source->TrySetResult(changed); }); });
}

Task<FunctionResult> SdkTasks::CallAsync(ICloudFunctions& functions, const std::string& name,
                                         nlohmann::json data, std::optional<double> timeoutSeconds) {
    return Bridge<FunctionResult>([&](auto source) {
        functions.Call(
            name, std::move(data), [source](const FunctionResult& r) { source->TrySetResult(r); },
            timeoutSeconds);
    });
}

Task<AdSdkConfiguration> SdkTasks::InitializeAsync(AdMediation& ads) {
    return Bridge<AdSdkConfiguration>([&](auto source) {
        ads.Initialize([source](const AdSdkConfiguration& c) { source->TrySetResult(c); });
    });
}

Task<RestoreResult> SdkTasks::RestoreAsync(IAppleExtensions& apple) {
    return Bridge<RestoreResult>([&](auto source) {
        // A task carries one value, so the flag and the message are packed together. A refused
        // restore completes the task with success false.
        apple.RestoreTransactions([source](bool ok, const std::string& m) {
            source->TrySetResult(RestoreResult{ok, m});
        });
    });
}

Task<RestoreResult> SdkTasks::RestoreAsync(IGooglePlayExtensions& google) {
    return Bridge<RestoreResult>([&](auto source) {
        google.RestoreTransactions([source](bool ok, const std::string& m) {
            source->TrySetResult(RestoreResult{ok, m});
        });
    });
}

Task<std::int64_t> SdkTasks::GetDownloadSizeAsync(AssetBundles& bundles, std::vector<std::string> keys) {
    return Bridge<std::int64_t>([&](auto source) {
        bundles.GetDownloadSize(std::move(keys), [source](std::int64_t size) { source->TrySetResult(size); });
    });
}

}  // namespace engine::sdk
