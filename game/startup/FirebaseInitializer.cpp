/*
 * Runs the cloud start-up as a chain of coroutines: Init starts Run, which goes through
 * InitRemote, FetchRemoteConfig and ActivateRetrievedRemoteConfigValues to
 * InitializeCommonDataAndStartGame. Each step awaits the next, so a standard exception that
 * escapes InitRemote or a step below it surfaces in Run, which turns it into Fail. The registered
 * instance, the progress flags and the events live in one resettable static that the static calls
 * and the component share. Awake must have registered an initialiser before Init can start
 * anything.
 */
#include "game/startup/FirebaseInitializer.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <map>

#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/SdkTasks.h"
#include "engine/sdk/cloud/CloudApp.h"
#include "engine/sdk/cloud/CloudFunctions.h"
#include "engine/sdk/cloud/CloudMessaging.h"
#include "engine/sdk/cloud/CrashReporter.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Timeout.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/clock/TimerController.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/player/User.h"
#include "game/startup/LoadingTimeTracker.h"

namespace game {
namespace {

using framework::Debugger;

struct InitializerState {
    engine::Ref<FirebaseInitializer> instance;
    bool isInitializing = false;
    bool isInitialized = false;
    engine::Event<> initialized;
    engine::Event<const std::string&> failed;
    engine::EventToken tokenReceived = 0;
    engine::EventToken messageReceived = 0;
};

InitializerState& State() {
    static framework::ResettableStatic<InitializerState> stateHolder([](InitializerState& state) {
        state.instance.Reset();
        state.isInitializing = false;
        state.isInitialized = false;
        state.initialized.Clear();
        state.failed.Clear();
        state.tokenReceived = 0;
        state.messageReceived = 0;
    });
    InitializerState& state = stateHolder.Get();
    return state;
}

engine::Engine& Current() {
    return engine::Engine::Current();
}

void LogTimedOut() {
    Debugger::LogWarning("createCustomToken did not answer within 10 s");
}

// The token is a credential: only that one came is logged.
void OnTokenReceived(const std::string&) {
    Debugger::Log("Received Registration Token");
}

void OnMessageReceived(const engine::sdk::PushMessage& message) {
    Debugger::Log("Received a new message from: " + message.from);
}

}  // namespace

void FirebaseInitializer::Init() {
    InitializerState& state = State();
    if (state.isInitializing || state.isInitialized) return;
    FirebaseInitializer* initializer = state.instance.Get();
    if (!initializer) {
        Debugger::LogWarning("FirebaseInitializer: the scene has no cloud initialiser");
        return;
    }
    // Set before the run starts: set afterwards, it could overwrite the false left by a run that
    // fails at once, and Init would then stay blocked.
    state.isInitializing = true;
    engine::Forget(initializer->Run().BindTo(*initializer), "FirebaseInitializer");
}

bool FirebaseInitializer::IsInitialized() {
    return State().isInitialized;
}
bool FirebaseInitializer::IsInitializing() {
    return State().isInitializing;
}
engine::Event<>& FirebaseInitializer::Initialized() {
    return State().initialized;
}
engine::Event<const std::string&>& FirebaseInitializer::Failed() {
    return State().failed;
}

void FirebaseInitializer::StartNotification() {
    InitializerState& state = State();
    auto& messaging = Current().GetSystem<engine::sdk::CloudMessaging>();
    // Dropping the old subscriptions first means a second start-up attempt does not log each
    // message twice.
    StopNotification();
    state.tokenReceived = messaging.TokenReceived.Subscribe(OnTokenReceived);
    state.messageReceived = messaging.MessageReceived.Subscribe(OnMessageReceived);
    if (!messaging.HasToken()) messaging.Start();
}

void FirebaseInitializer::StopNotification() {
    InitializerState& state = State();
    auto& messaging = Current().GetSystem<engine::sdk::CloudMessaging>();
    messaging.TokenReceived.Unsubscribe(state.tokenReceived);
    messaging.MessageReceived.Unsubscribe(state.messageReceived);
    state.tokenReceived = state.messageReceived = 0;
}

// The pointers are borrowed, so both services must outlive their use here. They are looked up
// again at each step, so call this before Init to have one service serve the whole run.
void FirebaseInitializer::SetServices(engine::sdk::IRemoteConfig* remoteConfig,
                                      engine::sdk::ICloudFunctions* functions) {
    _remoteConfig = remoteConfig;
    _functions = functions;
}

void FirebaseInitializer::Awake() {
    InitializerState& state = State();
    if (state.instance && state.instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    state.instance = this;
}

void FirebaseInitializer::OnDestroy() {
    InitializerState& state = State();
    // Only the registered initialiser clears the shared state; a duplicate that is destroyed
    // leaves the first one's run alone.
    if (state.instance.Get() == this) {
        state.instance.Reset();
        // A run stopped with its object can be started again by the next initialiser.
        state.isInitializing = false;
        RemoteConfig::SetService(nullptr);
    }
    BaseComponent::OnDestroy();
}

engine::sdk::IRemoteConfig& FirebaseInitializer::RemoteConfigService() {
    return _remoteConfig ? *_remoteConfig : Current().GetSystem<engine::sdk::RemoteConfig>();
}

engine::sdk::ICloudFunctions& FirebaseInitializer::Functions() {
    return _functions ? *_functions : Current().GetSystem<engine::sdk::CloudFunctions>();
}

engine::Task<void> FirebaseInitializer::Run() {
    const engine::sdk::DependencyStatus status =
        co_await engine::sdk::SdkTasks::CheckDependenciesAsync(Current().GetSystem<engine::sdk::CloudApp>());
    // Set before the configuration is fetched, so IsInitialized and IsInitializing can both be
    // true. Code that needs the parsed values has to wait for Initialized.
    State().isInitialized = status.available;
    if (!status.available) {
        Fail("the cloud backend is not available (" + status.reason + ")");
        co_return;
    }
    try {
        // Switched on before the later steps, so an uncaught exception in them already counts as
        // fatal.
        Current().GetSystem<engine::sdk::CrashReporter>().SetReportUncaughtAsFatal(true);
        StartNotification();
        co_await InitRemote();
    } catch (const std::exception& error) {
        // The dependency check has set this to true, and Init returns early while either flag is
        // set; Fail clears the other one.
        State().isInitialized = false;
        Fail(std::string("the cloud initialisation failed (") + error.what() + ")");
    }
}

engine::Task<void> FirebaseInitializer::InitRemote() {
    // The timer ends in InitializeCommonDataAndStartGame, so the logged time covers the fetch, the
    // activation, the wait for the server time and the parse.
    LoadingTimeTracker::StartTimer("InitRemote");
    std::map<std::string, std::string> defaults;
    for (const auto& [key, text] : Config::DefaultTexts()) {
        if (!text.empty()) defaults.emplace(key, text);
    }
    // Tasks are built before their await: g++ 12 destroys some temporaries of a co_await twice.
    engine::Task<void> registering =
        engine::sdk::SdkTasks::SetDefaultsAsync(RemoteConfigService(), std::move(defaults));
    co_await std::move(registering);
    Debugger::Log("RemoteConfig configured and ready!");
    co_await FetchRemoteConfig();
}

engine::Task<void> FirebaseInitializer::FetchRemoteConfig() {
    engine::sdk::IRemoteConfig& service = RemoteConfigService();
    // Set before the fetch and kept when it fails, so RemoteConfig has a service either way.
    RemoteConfig::SetService(&service);
    Debugger::Log("Fetching data...");
    // Stays false when the fetch throws. The handlers below end the exception here, so a failed
    // fetch skips the activation but still reaches the clock and the parse.
    bool fetched = false;
    try {
        const engine::sdk::FetchResult result = co_await engine::sdk::SdkTasks::FetchAsync(service, 0);
        fetched = result.ok;
        if (!result.ok) Debugger::Log("The fetch failed (" + result.error + "); the values in force serve");
    } catch (const engine::OperationCanceled&) {
        Debugger::LogError("FetchAsync failed: the fetch never answered; the built-in defaults serve");
    } catch (const std::exception& error) {
        // What the player gets is the built-in defaults, as on a first launch offline.
        Debugger::LogError(std::string("FetchAsync failed: ") + error.what() +
                           "; the built-in defaults serve");
    }
    co_await ActivateRetrievedRemoteConfigValues(fetched);
}

engine::Task<void> FirebaseInitializer::ActivateRetrievedRemoteConfigValues(bool fetched) {
    engine::sdk::IRemoteConfig& service = RemoteConfigService();
    // Activation is awaited before GetRemoteData runs below, so the parse comes after the fetched
    // values have been put in force.
    if (fetched && Current().GetSystem<engine::device::Reachability>().IsReachable())
        co_await engine::sdk::SdkTasks::ActivateAsync(service);

    std::optional<engine::DateTime> serverTime;
    // The server time is optional: an exception from reading the user id or from the call is
    // logged here, and the clock falls back to the device's time.
    try {
        const std::string userId = User::GetID();
        // The same 10 s limit applies twice. If the call's own limit ends first, GetCustomToken
        // logs it and gives none; if this outer one does, TimeoutError is caught below.
        engine::Task<std::optional<engine::DateTime>> answer =
            engine::Timeout(GetCustomToken(userId), ServerTimeTimeout);
        serverTime = co_await std::move(answer);
    } catch (const engine::TimeoutError&) {
        LogTimedOut();
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("❌ Backend hatası: ") + error.what());
    }
    TimerController* clock = TimerController::Instance();
    // A missing clock is not tolerated: the exception travels up through the awaits to Run and
    // ends in Fail.
    if (!clock) throw std::runtime_error("there is no clock to start");
    if (!serverTime)
        Debugger::Log("FirebaseInitializer: no server time; the clock runs on the device's UTC time");
    clock->Initialize(serverTime ? *serverTime : engine::WallClock::UtcNow());

    // The clock is started before the parse, and Initialized is raised after both, so its
    // listeners find the time and the configuration ready.
    RemoteConfig::GetRemoteData();
    InitializeCommonDataAndStartGame();
}

// The id is taken by value because the coroutine keeps its own copy across the await; a reference
// could outlive the caller's string.
engine::Task<std::optional<engine::DateTime>> FirebaseInitializer::GetCustomToken(std::string userId) {
    const std::string function = "createCustomToken";
    engine::Task<engine::sdk::FunctionResult> call =
        engine::sdk::SdkTasks::CallAsync(Functions(), function, {{"userId", userId}}, ServerTimeTimeout);
    const engine::sdk::FunctionResult result = co_await std::move(call);
    if (!result.ok) {
        // A failed call gives none instead of throwing, so the caller handles it like an answer
        // without a time.
        result.timedOut ? LogTimedOut() : Debugger::LogError("❌ Backend hatası: " + result.error);
        co_return std::nullopt;
    }
    if (!result.data.is_object()) co_return std::nullopt;
    // Only the time is read: the token would sign the player in, and nothing here does.
    const auto time = result.data.find("time");
    // JSON may carry a whole number as a float: 1000.0 passes, 1000.5 does not. The 9e15 bound
    // lies below 2^53 (about 9.007e15), where a double still holds each whole number exactly, and
    // it keeps the cast to 64 bits in range.
    const bool whole = time != result.data.end() &&
                       (time->is_number_integer() ||
                        (time->is_number_float() && std::trunc(time->get<double>()) == time->get<double>() &&
                         std::abs(time->get<double>()) < 9e15));
    if (!whole) {
        Debugger::LogError("❌ Backend hatası: the answer has no whole \"time\"");
        co_return std::nullopt;
    }
    try {
        // The value counts from the Unix epoch: 1000 gives one second past midnight UTC on 1
        // January 1970. The bound above covers floats only, so an integer arrives here unchecked
        // for size, and an exception from the conversion becomes none.
        const std::int64_t milliseconds = time->is_number_integer()
                                              ? time->get<std::int64_t>()
                                              : static_cast<std::int64_t>(time->get<double>());
        co_return engine::DateTime::FromUnixMilliseconds(milliseconds);
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("❌ Backend hatası: ") + error.what());
        co_return std::nullopt;
    }
}

void FirebaseInitializer::InitializeCommonDataAndStartGame() {
    Debugger::Log("INITIALIZE COMMON DATA AND START GAME SCENE");
    Debugger::Log("InitRemote loading time: " + std::to_string(LoadingTimeTracker::EndTimer("InitRemote")));
    InitializerState& state = State();
    // Both flags are settled before the event, so a listener that asks sees a finished start-up.
    state.isInitializing = false;
    state.isInitialized = true;
    if (state.initialized.HasListeners()) state.initialized.Raise();
}

// Both callers leave isInitialized false first. With isInitializing cleared before the event, a
// Failed listener can call Init straight away.
void FirebaseInitializer::Fail(const std::string& why) {
    Debugger::LogWarning("FirebaseInitializer: " + why + "; it can be started again");
    InitializerState& state = State();
    state.isInitializing = false;
    state.failed.Raise(why);
}

}  // namespace game
