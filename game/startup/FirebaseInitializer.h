#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "framework/core/BaseComponent.h"

namespace engine::sdk {
class ICloudFunctions;
class IRemoteConfig;
struct PushMessage;
}  // namespace engine::sdk

namespace game {

// Brings the cloud backend up once per launch and turns it into the game's configuration and
// clock: dependency check, fatal crash reports, push-message logging, the built-in defaults, a
// fetch with zero cache age (activated when it succeeded and the device is online), the server
// time from "createCustomToken" (10 s, else the device's UTC time), then the parse of every blob,
// and Initialized. A failed fetch leaves the defaults serving. When the backend is unavailable or
// a step fails anyway, Failed is raised and Init may be called again.
class FirebaseInitializer : public framework::BaseComponent {
public:
    static constexpr double ServerTimeTimeout = 10.0;

    // Starts the initialisation unless it is running or done.
    static void Init();
    // Whether the backend's services may be used.
    static bool IsInitialized();
    static bool IsInitializing();
    // Raised once, when the configuration has been parsed.
    static engine::Event<>& Initialized();
    // (why) The initialisation stopped; its once-only guard is open again.
    static engine::Event<const std::string&>& Failed();

    static void StartNotification();
    static void StopNotification();

    // The configuration and function services; null takes the engine's stand-ins.
    void SetServices(engine::sdk::IRemoteConfig* remoteConfig, engine::sdk::ICloudFunctions* functions);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> Run();
    engine::Task<void> InitRemote();
    engine::Task<void> FetchRemoteConfig();
    engine::Task<void> ActivateRetrievedRemoteConfigValues(bool fetched);
    // The server's time, or none.
    engine::Task<std::optional<engine::DateTime>> GetCustomToken(std::string userId);
    void InitializeCommonDataAndStartGame();
    void Fail(const std::string& why);

    engine::sdk::IRemoteConfig& RemoteConfigService();
    engine::sdk::ICloudFunctions& Functions();

    engine::sdk::IRemoteConfig* _remoteConfig = nullptr;
    engine::sdk::ICloudFunctions* _functions = nullptr;
};

}  // namespace game
