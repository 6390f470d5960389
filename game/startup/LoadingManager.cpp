/*
 * Carries start-up along a chain of events rather than one function. Start subscribes to the cloud
 * initialiser and starts it, at once or after a connection check. Its success event leads through
 * the update check, and perhaps a popup, into the Prepare coroutine, which runs the services,
 * daily bookkeeping and downloads in order and ends by loading a scene. A failure in a guarded
 * step is logged and the chain moves on; a failed initialisation or scene load instead waits
 * behind a retry button. The steps share one slider tween and one action button, so each new use
 * first ends the previous one.
 */
#include "game/startup/LoadingManager.h"

#include <exception>
#include <memory>

#include "engine/device/Application.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/SceneLoadTask.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/Format.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/json/DateTimeParser.h"
#include "framework/json/JsonEditableData.h"
#include "framework/purchasing/IAPStoreService.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "game/app/SceneParameters.h"
#include "game/audio/GameAudioManager.h"
#include "game/chests/ChestVisualDataManager.h"
#include "game/chests/PendingPickBoxes.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/config/Version.h"
#include "game/daily/DailyChallengeGiftsPrefs.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/events/EventManager.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/popups/UpdatePopup.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/startup/ConnectionChecker.h"
#include "game/daily/PuzzleLoader.h"
#include "game/offers/OfferManager.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/startup/LoadingTimeTracker.h"
#include "game/store/IAPStoreListenerEx.h"

namespace game {
namespace {

using framework::Debugger;

// The text an older release stored for "never launched".
constexpr std::string_view NeverText = "01/01/1970 00:17:19";

// The first day the old daily keys can name.
const engine::DateTime LegacyDailyStart(2025, 4, 1);

// Runs one start-up step so that a std::exception from it costs only that step. The rest of the
// step is skipped, so work that must happen regardless belongs in its own call.
void Guarded(std::string_view step, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        Debugger::LogWarning("LoadingManager: " + std::string(step) + " failed (" + error.what() +
                             "); start-up goes on");
    }
}

// A stamp in the date text, else in the general form; none when neither reads it.
std::optional<engine::DateTime> ReadStamp(const std::string& text) {
    // The date parser reports bad text by throwing, so the exception is the signal to try the
    // general form, whose empty result then means unreadable.
    try {
        return framework::DateTimeParser::From(text);
    } catch (const std::exception&) {
        return engine::DateTimeFormat::Parse(text);
    }
}

}  // namespace

void LoadingManager::InitCacheSystem() {
    // Start and Init both come through here; the check keeps the second call from replacing a
    // cache that is already in use.
    if (framework::CacheSystem::IsInitialized()) return;
    framework::CacheSystem::Initialize(
        std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
        std::make_shared<framework::AppPrefsDataStorage>(DeviceStore::Shared()));
}

void LoadingManager::Awake() {
    // Climbs to the topmost parent so the whole loading hierarchy survives the scene change.
    // LoadNextSceneAsync still needs this component, the slider and the canvas group afterwards,
    // to fade out over the new scene.
    engine::GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    if (root != &GetGameObject()) engine::DontDestroyOnLoad(root);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);
    engine::Application::SetScreenSleep(engine::ScreenSleep::NeverSleep);
}

// The cache and popup service come first because later steps read from them. Both initialiser
// events are subscribed before Init is called, so a result that arrives during the call is not
// missed.
void LoadingManager::Start() {
    BaseComponent::Start();
    InitCacheSystem();
    PopupService::Initialize();
    Guarded("AnalyticsManager.Init", [] { AnalyticsManager::Init(); });
    _initializedToken = FirebaseInitializer::Initialized().Subscribe([this] { OnInitialized(); }, *this);
    FirebaseInitializer::Failed().Subscribe([this](const std::string& why) { OnInitializationFailed(why); },
                                            *this);

    // With a connection, initialisation starts now and the bar runs over its first fifth. Without
    // one, the start is left to OnConnectionChecked, so the subscription has to precede the
    // checker's Init.
    if (ConnectionChecker::IsConnect()) {
        SliderAnimStart(0.0f, 0.2f, 1.0);
        FirebaseInitializer::Init();
        if (popups) popups->SetAlpha(1);
    } else {
        if (popups) popups->SetAlpha(1);
        ConnectionChecker::Checked().Subscribe([this] { OnConnectionChecked(); }, *this);
        ConnectionChecker::Init();
    }
}

void LoadingManager::OnDestroy() {
    PopupService::Clear();
    BaseComponent::OnDestroy();
}

void LoadingManager::SliderAnimStart(float from, float to, double duration) {
    // Killing first keeps two tweens from driving the same slider. It happens even when there is
    // no slider, so the old handle never outlives a new request.
    _tween.Kill();
    if (!slider) return;
    slider->SetValue(from);
    _tween = engine::tween::SliderValue(*slider, to, duration);
    _tween.SetEase(engine::tween::Ease::OutQuad);
}

void LoadingManager::OnConnectionChecked() {
    // Checked may report more than once. A report without a connection, or one that arrives while
    // initialisation is running or done, must not start it again.
    if (!ConnectionChecker::IsConnect() || FirebaseInitializer::IsInitializing() ||
        FirebaseInitializer::IsInitialized())
        return;
    if (loadingText) loadingText->SetText("");
    SliderAnimStart(0.0f, 0.2f, 1.0);
    FirebaseInitializer::Init();
}

void LoadingManager::OnInitializationFailed(const std::string&) {
    // The Failed subscription stays in place after a failure, so a retry that fails brings this
    // message and its button back.
    ShowMessage("Couldn't reach the game's servers. Check your connection.", "Retry",
                [] { FirebaseInitializer::Init(); });
}

void LoadingManager::OnInitialized() {
    // Dropping the subscription keeps a later success event from running the update check and
    // Prepare a second time.
    FirebaseInitializer::Initialized().Unsubscribe(_initializedToken);
    const std::string platformKey(engine::device::NameOf(engine::Application::GetPlatform()));
    const UpdateCheck check =
        CheckUpdate(RemoteConfig::GetValue("Settings"), engine::Application::Version(), platformKey);
    // Only None continues directly. The other kinds hand control to the popup, and Prepare then
    // waits for its Skip event.
    switch (check.kind) {
        case UpdateCheck::Kind::None:
            StartPrepare();
            break;
        case UpdateCheck::Kind::Skippable:
        case UpdateCheck::Kind::Mandatory:
            ShowUpdatePopup(check);
            break;
    }
}

void LoadingManager::ShowUpdatePopup(const UpdateCheck& check) {
    const bool mandatory = check.kind == UpdateCheck::Kind::Mandatory;
    Debugger::Log(mandatory ? "LoadingManager: this version is no longer supported; an update is required"
                            : "LoadingManager: a newer version is available");
    UpdatePopup* popup = PopupService::GetPopup<UpdatePopup>();
    // With no popup there is nothing to raise Skip, so waiting would leave the player on the
    // loading screen. Start-up therefore continues here for either kind of update.
    if (!popup) {
        Debugger::LogError("LoadingManager: the scene has no update popup; start-up goes on");
        StartPrepare();
        return;
    }
    popup->Initialize(mandatory, check.storeUrl.value_or(""));
    // Removes the handler of an earlier call, so one skip cannot start Prepare twice.
    popup->Skip.Unsubscribe(_skipToken);
    _skipToken = popup->Skip.Subscribe(
        [this](UpdatePopup& skipped) {
            // The handler removes itself before continuing, which makes the skip a one-time event;
            // the token returns to 0 because it no longer names a subscription.
            skipped.Skip.Unsubscribe(_skipToken);
            _skipToken = 0;
            StartPrepare();
        },
        *this);
    popup->Show(false);
}

// Narrows the settings step by step and returns the default result, Kind::None, as soon as
// something is absent or unreadable. For example, with "Version" "1.3.0", "Mandatory" false and
// "1.2.0" installed, the comparison is below zero and the result is Skippable; with "Mandatory"
// true it is Mandatory.
LoadingManager::UpdateCheck LoadingManager::CheckUpdate(std::string_view settingsText,
                                                        std::string_view installedVersion,
                                                        std::string_view platformKey) {
    if (settingsText.empty()) return {};
    framework::JsonEditableData settings;
    try {
        settings = framework::JsonEditableData(settingsText);
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("LoadingManager: \"Settings\" is not valid (") + error.what() +
                             "); no update check");
        return {};
    }
    const std::optional<framework::JsonData> update = settings.GetData("Update");
    // Settings without an "Update" block are a normal case and pass without a warning. Once the
    // block exists, a missing platform or field is logged.
    if (!update) return {};
    const std::string where = "\"Settings\" \"Update\" \"" + std::string(platformKey) + "\"";
    const std::optional<framework::JsonData> platform = update->GetData(platformKey);
    if (!platform) {
        Debugger::LogWarning("LoadingManager: " + where + " is missing; no update check");
        return {};
    }
    const std::optional<std::string> version = platform->GetString("Version");
    const std::optional<bool> mandatory = platform->GetBoolean("Mandatory");
    // Both tests ask whether the field is present, not what it holds: a "Mandatory" of false is a
    // valid answer and passes.
    if (!version || !mandatory) {
        Debugger::LogWarning("LoadingManager: " + where +
                             " needs a \"Version\" text and a \"Mandatory\" flag; " + "no update check");
        return {};
    }
    const auto remote = Version::Parse(*version);
    const auto installed = Version::Parse(installedVersion);
    if (!remote || !installed) {
        Debugger::LogWarning("LoadingManager: the version \"" + *version + "\" or \"" +
                             std::string(installedVersion) + "\" is not dotted numbers; no update check");
        return {};
    }
    // An equal version counts as up to date, and so does an installed version ahead of the
    // published one.
    if (Version::Compare(*installed, *remote) >= 0) return {};
    UpdateCheck check;
    check.kind = *mandatory ? UpdateCheck::Kind::Mandatory : UpdateCheck::Kind::Skippable;
    // A missing store page does not cancel the update. The field stays empty and ShowUpdatePopup
    // passes an empty text on.
    check.storeUrl = GetURL(settings, platformKey);
    return check;
}

std::optional<std::string> LoadingManager::GetURL(const framework::JsonData& settings,
                                                  std::string_view platformKey) {
    const std::optional<framework::JsonData> urls = settings.GetData("StoreURLs");
    // Empty when either the "StoreURLs" block or the platform's entry in it is absent.
    std::optional<std::string> url = urls ? urls->GetString(platformKey) : std::nullopt;
    return url;
}

void LoadingManager::StartPrepare() {
    engine::Forget(Prepare().BindTo(*this), "LoadingManager.Prepare");
}

// Runs the preparation in a fixed order: services and store first, then the daily bookkeeping,
// then the awaited downloads, and the scene last. The synchronous steps finish before the first
// co_await, so the store and its purchase hooks are in place while the downloads run.
engine::Task<void> LoadingManager::Prepare() {
    SliderAnimStart(0.2f, 0.5f, 1.0);
    SliderAnimStart(0.5f, 0.7f, 1.0);
    SliderAnimStart(0.7f, 0.9f, 1.0);
    Guarded("NotificationManager.StartNotificationServices", [] {
        if (NotificationManager* notifications = NotificationManager::Instance())
            notifications->StartNotificationServices(true);
    });
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->CheckAudio();
    Guarded("ApplovinManager.Initialize", [] {
        if (ApplovinManager* ads = ApplovinManager::Instance()) ads->Initialize();
    });
    Guarded("PrepareIAPStore", [this] { PrepareIAPStore(); });
    Guarded("Init", [this] { Init(); });
    // The download's result is not needed: whatever did not load is logged, and start-up goes on.
    try {
        // The task is a named local instead of a temporary inside the co_await expression, the
        // same form LoadNextSceneAsync uses.
        engine::Task<ResourcesManager::ResultData> prepared = ResourcesManager::Prepare();
        (void)co_await std::move(prepared);
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("LoadingManager: ResourcesManager.Prepare failed (") + error.what() +
                             "); start-up goes on");
    }
    // Not awaited: the looks load on their own and their offers queue when they are ready.
    if (OfferManager* offers = OfferManager::Instance())
        engine::Forget(offers->Initialize().BindTo(*offers), "OfferManager.Initialize");
    // Awaited, unlike the offers above, so the first scene does not begin loading until the
    // picture step has finished or failed.
    try {
        engine::Task<> pictures = PuzzleLoader::LoadAllPuzzles(engine::CancellationToken());
        co_await std::move(pictures);
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("LoadingManager: the month pictures failed (") + error.what() +
                           "); start-up goes on");
    }
    // The scene load reports its progress from 0.9 upwards. A tween still running would pull the
    // bar against those values, so it is stopped and the bar is set to where the next phase
    // begins.
    _tween.Kill();
    if (slider) slider->SetValue(0.9f);
    LoadingTimeTracker::EndTimer("All");
    Guarded("AnalyticsManager.OnGameStarted", [] { AnalyticsManager::OnGameStarted(); });
    Guarded("ChestVisualDataManager.Initialize", [] { ChestVisualDataManager::Initialize(); });
    // A box left pending by a kill is shown by no one now: it ends with its first option.
    Guarded("PendingPickBoxes.SettleUnqueued", [] {
        if (UserManager::Record()) PendingPickBoxes::SettleUnqueued();
    });
    co_await LoadNextSceneAsync();
}

void LoadingManager::PrepareIAPStore() {
    // Cleared first so that another call rebuilds the list instead of appending duplicates.
    // Without a product configuration the list stays empty and the service is still initialised
    // with it.
    _products.clear();
    if (const auto products = RemoteConfig::Products()) {
        for (const auto& [id, product] : *products) _products.push_back({id, product.Type});
    }
    // On the loading root, so the service outlives every scene of the run.
    engine::GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    auto* listener = engine::GameObject::Create("IAPStoreListener", root)->AddComponent<IAPStoreListenerEx>();
    framework::IAPStoreService::Initialize(listener, _products);
    // Before the store answers: a purchase it re-delivers is granted with its offer's rewards, or
    // unlocks its event.
    if (OfferManager* offers = OfferManager::Instance()) offers->HookPurchases();
    if (EventManager* events = EventManager::Instance()) events->HookPurchases();
}

// Migrates old keys, then reads the last login, then overwrites it; the read must come before the
// write or every launch would compare with itself. A missing key, the never-launched text and an
// unreadable stamp all leave `last` empty, and only the unreadable one is logged. A first launch
// on 5 May stores 4 May, so the next launch passes the date test even if it is also on 5 May.
void LoadingManager::Init() {
    InitCacheSystem();
    Guarded("MigrationPlayerPrefs", &MigrationPlayerPrefs);

    engine::DeviceKeys keys = DeviceStore::Keys();
    std::optional<engine::DateTime> last;
    if (keys.HasKey(LastLoginKey)) {
        const std::string text = keys.GetString(LastLoginKey);
        if (text != NeverText) last = ReadStamp(text);
        if (!last && text != NeverText)
            Debugger::LogWarning("LoadingManager: \"last_login\" cannot be read (\"" + text +
                                 "\"); counted as a first launch");
    }
    SceneParameters::openNoAds = true;
    const engine::DateTime now = TimerController::Now();
    // Compares calendar dates in local time, not elapsed hours: a login at 23:50 followed by one
    // at 00:10 is a new day. The level must be strictly above the setting, so with a value of 10
    // the announcement starts at level 11.
    if (last && last->ToLocalTime().Date() != engine::WallClock::Now().Date() &&
        User::GetLevel() > RemoteConfig::GetGameConfig("daily_unlock_level")) {
        keys.SetInt(LastLoginDailyKey, 1);
        if (loadingText) loadingText->SetText(std::string(DailyReadyText));
    }
    // A first launch counts as yesterday's, so the next launch on another day is a new day.
    keys.SetString(LastLoginKey, framework::DateTimeParser::To(last ? now : now.AddDays(-1)));
}

void LoadingManager::MigrationPlayerPrefs() {
    // Stored daily records end the migration here, so old keys cannot be merged over newer
    // progress.
    if (framework::CacheSystem::HasData<DailyChallengesPrefs>()) return;
    const auto daily = framework::CacheSystem::Read<DailyChallengesPrefs>();
    const auto gifts = framework::CacheSystem::Read<DailyChallengeGiftsPrefs>();
    const UserManager* manager = UserManager::Instance();
    // The old keys contain a language code, so only days played in this language are found.
    // Without a user manager the code comes from the localisation system.
    const std::string lang =
        manager ? manager->langCode
                : engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
    engine::DeviceKeys keys = DeviceStore::Keys();
    const engine::DateTime today = engine::WallClock::Now().Date();
    // Probes every day from the legacy start to today, both included, because the keys can only be
    // tested by name.
    for (engine::DateTime day = LegacyDailyStart; day <= today; day = day.AddDays(1)) {
        const std::string played =
            engine::Format("{0}-{1}-{2}-{3}", day.Year(), day.Month(), day.Day(), lang);
        // The plain key wins over the "-Unlocked" one, so a day that has both is recorded as
        // Completed, not Waiting.
        if (keys.HasKey(played)) {
            daily->Add(day, DailyChallengeState::Completed);
        } else if (keys.HasKey(played + "-Unlocked")) {
            daily->Add(day, DailyChallengeState::Waiting);
        }
        // The gift key swaps the last two parts. For 1 April 2025 in "en" the puzzle key is
        // "2025-4-1-en" and the gift key "2025-4-en-1"; the order must stay as it is to match
        // stored data.
        if (keys.HasKey(engine::Format("{0}-{1}-{2}-{3}", day.Year(), day.Month(), lang, day.Day())))
            gifts->Add(day, DailyChallengeState::Completed);
    }
}

std::string LoadingManager::ChooseFirstScene() {
    const UserManager* manager = UserManager::Instance();
    const std::shared_ptr<User> user = manager ? manager->user : nullptr;
    // With a "goto_menu_level" of 10, a player at level 10 with lives left goes to "Main", while
    // level 11 or zero lives gives "Menu". A missing user also gives "Menu", and the level is then
    // not read.
    if (user && User::GetLevel() <= RemoteConfig::GetGameConfig("goto_menu_level") && user->Life() != 0)
        return "Main";
    return "Menu";
}

engine::Task<void> LoadingManager::LoadNextSceneAsync() {
    HideAction();
    // The default stands if choosing throws, so there is a scene name to load in any case.
    std::string scene = "Menu";
    Guarded("ChooseFirstScene", [&scene] { scene = ChooseFirstScene(); });
    std::shared_ptr<engine::SceneLoad> load;
    try {
        load = engine::Engine::Current().Scenes().LoadSceneAsync(scene);
    } catch (const std::exception& error) {
        Debugger::LogWarning("LoadingManager: the scene \"" + scene + "\" cannot be loaded (" + error.what() +
                             ")");
        // Retrying runs this whole coroutine again, so the scene is chosen afresh. This run ends
        // at the co_return without fading, which keeps the message and its button visible.
        ShowMessage("The game couldn't open.", "Retry", [this] {
            engine::Forget(LoadNextSceneAsync().BindTo(*this), "LoadingManager.LoadNextScene");
        });
        co_return;
    }
    // The callback holds a Ref instead of using the member, so it can test whether the slider
    // still exists when progress arrives.
    engine::Ref<engine::ui::Slider> bar = slider;
    engine::Progress<float> progress([bar](const float& value) {
        // Maps load progress from 0 to 1 onto the last tenth of the bar: 0.5 gives 0.95 and 1
        // gives 1.0.
        if (bar) bar->SetValue(0.9f + value / 10);
    });
    // Built before the await: g++ 12 destroys some temporaries of a co_await expression twice.
    engine::Task<void> loading = engine::ToTask(load, std::move(progress));
    co_await std::move(loading);
    // Without a canvas group there is nothing to fade, so the phase is marked finished at once.
    if (!canvasGroup) {
        _fadedOut = true;
        co_return;
    }
    engine::Ref<LoadingManager> self(this);
    engine::Ref<engine::ui::CanvasGroup> group = canvasGroup;
    // The completion runs after this coroutine has returned, hence the two Refs checked inside it.
    // Alpha 0 alone would leave an invisible group over the new scene still catching taps, so
    // raycasts and interaction are switched off too.
    engine::tween::Fade(*canvasGroup, 0.0f, FadeSeconds).OnComplete([self, group] {
        if (group) {
            group->SetBlocksRaycasts(false);
            group->SetInteractable(false);
        }
        if (self) self->_fadedOut = true;
    });
}

void LoadingManager::ShowMessage(std::string_view message, std::string_view action,
                                 std::function<void()> onAction) {
    if (loadingText) loadingText->SetText(std::string(message));
    // A message without an action must not keep the button of an earlier one, so it is hidden.
    if (action.empty() || !actionButton) {
        HideAction();
        return;
    }
    // Only the newest action may stay attached; otherwise one tap would also run the action of an
    // earlier message.
    actionButton->onClick.Unsubscribe(_actionToken);
    _actionToken = actionButton->onClick.Subscribe(
        [this, onAction = std::move(onAction)] {
            // The button and text are cleared before the action runs. An action that fails
            // immediately can then show its own message, which clearing afterwards would wipe out.
            HideAction();
            if (loadingText) loadingText->SetText("");
            if (onAction) onAction();
        },
        *this);
    if (actionLabel) actionLabel->SetText(std::string(action));
    actionButton->GetGameObject().SetActive(true);
}

void LoadingManager::HideAction() {
    if (!actionButton) return;
    actionButton->onClick.Unsubscribe(_actionToken);
    _actionToken = 0;
    actionButton->GetGameObject().SetActive(false);
}

}  // namespace game
