/*
 * Runs interstitial, rewarded and banner ads over the mediation SDK and resumes the game when an
 * ad ends. Initialize reads the unit ids and starts the SDK, whose callback registers the event
 * handlers, loads the first ads and raises Initialized. A show request parks its continuation in a
 * single pending slot, and the SDK's events later run or drop it. Interstitials pass a pacing rule
 * and an optional ad break first, while rewarded ads are shown directly when ready. A request
 * counter lets a newer request cancel an interstitial that is still waiting behind its ad break.
 */
#include "game/services/ads/ApplovinManager.h"

#include <exception>

#include "engine/loop/Engine.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/Format.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/DefaultInterTimeController.h"

namespace game {
namespace {

using framework::Debugger;

// Holds a Ref and not a raw pointer, so the entry reads as null once the manager is destroyed and
// a later one can take its place.
engine::Ref<ApplovinManager>& InstanceRef() {
    static engine::Ref<ApplovinManager> instance;
    return instance;
}

engine::sdk::AdMediation& Sdk() {
    return engine::Engine::Current().GetSystem<engine::sdk::AdMediation>();
}

// Subscribes to one of the SDK's events for this manager's unit only; the handler dies with the
// manager, and the returned call removes it sooner.
template <typename... Args, typename Handler>
std::function<void()> Listen(engine::Event<const std::string&, Args...>& event, const std::string& unit,
                             const engine::Object& owner, Handler handler) {
    const engine::EventToken token = event.Subscribe(
        [unit, handler](const std::string& from, Args... args) {
            // The SDK raises one event for all units of a format, so calls for other units are
            // filtered out here. The unit is captured by value and does not depend on the caller's
            // string.
            if (from == unit) handler(args...);
        },
        owner);
    // The event is captured by reference, so the returned call must not outlive the SDK object
    // that owns it.
    return [&event, token] { event.Unsubscribe(token); };
}

}  // namespace

ApplovinManager* ApplovinManager::Instance() {
    return InstanceRef().Get();
}

void ApplovinManager::Awake() {
    BaseComponent::Awake();
    // The first manager stays. A later duplicate destroys its whole game object and returns before
    // touching the shared reference.
    if (ApplovinManager* other = Instance(); other && other != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    InstanceRef() = this;
}

void ApplovinManager::OnStarted() {
    BaseComponent::OnStarted();
    auto rule = std::make_shared<DefaultInterTimeController>();
    // The rule's last-showed mark is set before the rule becomes available. Until it is
    // registered, a Default request that finds no other rule goes on without an ad.
    rule->UpdateLastShowed();
    TimeControllersManager.AddInterTimeController(InterstitialSource::Default, std::move(rule));
}

void ApplovinManager::Initialize() {
    // Two flags cover the two phases: one blocks a second call while the SDK is still starting,
    // the other blocks it afterwards.
    if (_isInitialized || _initializing) return;
    _initializing = true;
    auto& context = ServiceContext::Current();
    context.startTimer("ApplovinManager");
    auto& settings = ServiceSettings::Current();
    // The ids are copied before the SDK starts because its callback registers and loads with them.
    // An empty id does not stop the start; that format is reported once and its loads are skipped.
    _adUnitId = settings.Get().interstitialUnit;
    _rewardedAdUnitId = settings.Get().rewardedUnit;
    _bannerAdUnitId = settings.Get().bannerUnit;
    if (settings.Get().adSdkKey.empty()) settings.SayUnset("The ad SDK key", "adSdkKey");
    if (_adUnitId.empty()) settings.SayUnset("Interstitial ads", "interstitialUnit");
    if (_rewardedAdUnitId.empty()) settings.SayUnset("Rewarded ads", "rewardedUnit");
    if (_bannerAdUnitId.empty()) settings.SayUnset("The banner", "bannerUnit");

    Sdk().SetSdkKey(settings.Get().adSdkKey);
    // The SDK may answer after the manager has been destroyed, so the callback holds a Ref and
    // checks it.
    engine::Ref<ApplovinManager> self(this);
    Sdk().Initialize([self](const engine::sdk::AdSdkConfiguration&) {
        if (self) self->OnSdkInitialized();
    });
}

void ApplovinManager::OnSdkInitialized() {
    // Handlers go in before the first load, so no load result can arrive unheard.
    RegisterEvents();
    Debugger::Log("Rewarded Initialized");
    LoadRewarded();
    if (_showBanner && !_bannerAdUnitId.empty()) {
        Sdk().CreateBanner(_bannerAdUnitId, engine::Color::White());
        // ShowBanner and HideBanner do nothing until this is set, which keeps them from naming a
        // banner the SDK was not asked to create.
        _bannerCreated = true;
    }
    LoadInterstitial();
    auto& context = ServiceContext::Current();
    Debugger::Log(
        engine::Format("ApplovinManager initialized in {0} s", context.endTimer("ApplovinManager")));
    // Set before the event is raised, so handlers of Initialized already find the manager ready.
    _isInitialized = true;
    _initializing = false;
    Initialized.Raise();
}

void ApplovinManager::RegisterEvents() {
    // Clears earlier subscriptions first; without this a second registration would run each
    // handler twice, loading and resuming twice per ad.
    UnregisterEvents();
    auto& ads = Sdk();
    using engine::sdk::AdError;
    using engine::sdk::AdInfo;
    using engine::sdk::AdReward;

    auto& rewarded = ads.Rewarded;
    const std::string& rw = _rewardedAdUnitId;
    _unsubscribe.push_back(
        Listen(rewarded.Loaded, rw, *this, [](const AdInfo&) { Debugger::Log("Rewarded OnLoaded"); }));
    _unsubscribe.push_back(Listen(rewarded.LoadFailed, rw, *this,
                                  [](const AdError&) { Debugger::Log("Rewarded Load Failed"); }));
    _unsubscribe.push_back(Listen(rewarded.Displayed, rw, *this, [this](const AdInfo&) {
        Debugger::Log("Rewarded Displayed");
        ServiceContext::Current().backgroundMusic(false);
        TimeControllersManager.UpdateAll();
    }));
    _unsubscribe.push_back(
        Listen(rewarded.RewardReceived, rw, *this, [this](const AdReward& reward, const AdInfo&) {
            // Must be set by the time the ad closes: the Hidden handler reads it to tell a
            // finished ad from one closed early. The continuation runs here, on the reward, and
            // not on closing.
            _rewardGranted = true;
            RewardedAdCompleted.Raise();
            Debugger::Log("Rewarded user: " + std::to_string(reward.amount) + " " + reward.label);
            CallAfterAds();
        }));
    // No music call is needed here, since for rewarded ads the music is switched off in the
    // Displayed handler. The continuation is dropped uncalled, because no reward was earned.
    _unsubscribe.push_back(Listen(rewarded.DisplayFailed, rw, *this, [this](const AdError&, const AdInfo&) {
        Debugger::Log("Rewarded Failed to Display");
        LoadRewarded();
        DropPending(PendingKind::Rewarded);
        RewardedAdDropped.Raise();
    }));
    _unsubscribe.push_back(Listen(rewarded.Hidden, rw, *this, [this](const AdInfo&) {
        // The next ad is requested however this one ended. After a granted reward nothing else is
        // left to do, as CallAfterAds has already run.
        LoadRewarded();
        if (!_rewardGranted) {
            // Closed before the reward: nothing is granted, but the game's music comes back.
            ServiceContext::Current().backgroundMusic(true);
            DropPending(PendingKind::Rewarded);
            RewardedAdDropped.Raise();
        }
    }));

    // One handler serves all three formats and converts the record, so listeners of
    // AdRevenuePaidEvent need no SDK types.
    auto revenue = [this](const AdInfo& info) { AdRevenuePaidEvent.Raise(AdvertisementInfo::From(info)); };
    _unsubscribe.push_back(Listen(ads.Interstitial.RevenuePaid, _adUnitId, *this, revenue));
    _unsubscribe.push_back(Listen(ads.Rewarded.RevenuePaid, rw, *this, revenue));
    _unsubscribe.push_back(Listen(ads.Banner.RevenuePaid, _bannerAdUnitId, *this, revenue));

    auto& inter = ads.Interstitial;
    _unsubscribe.push_back(Listen(inter.Displayed, _adUnitId, *this,
                                  [](const AdInfo&) { Debugger::Log("ON DISPLAYED EVENT"); }));
    _unsubscribe.push_back(Listen(inter.Hidden, _adUnitId, *this, [this](const AdInfo&) {
        Debugger::Log("ON HIDDEN EVENT");
        CallAfterAds();
        LoadInterstitial();
    }));
    // A failed interstitial still resumes the player's flow. CallAfterAds also brings back the
    // music that RunInterstitial switched off before showing.
    _unsubscribe.push_back(
        Listen(inter.DisplayFailed, _adUnitId, *this, [this](const AdError&, const AdInfo&) {
            LoadInterstitial();
            CallAfterAds();
        }));
}

void ApplovinManager::UnregisterEvents() {
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
}

void ApplovinManager::LoadInterstitial() {
    if (!_adUnitId.empty()) Sdk().LoadInterstitial(_adUnitId);
}

void ApplovinManager::LoadRewarded() {
    if (_rewardedAdUnitId.empty()) return;
    // This starts a request; its outcome arrives through the Loaded or LoadFailed event.
    Sdk().LoadRewarded(_rewardedAdUnitId);
    Debugger::Log("Rewarded Loaded");
}

void ApplovinManager::ShowInterstitialAd(AdCallback continuation, bool adBreakActive,
                                         InterstitialSource source) {
    // The call returns at once and the task carries on by itself, bound to the manager's lifetime.
    // That is why the continuation is moved into the task and not passed by reference.
    engine::Forget(RunInterstitial(std::move(continuation), adBreakActive, source).BindTo(*this),
                   "interstitial");
}

engine::Task<> ApplovinManager::RunInterstitial(AdCallback continuation, bool adBreakActive,
                                                InterstitialSource source) {
    // Without a rule for the source the continuation runs directly and the pending slot is left
    // alone, so another ad's waiting continuation is not disturbed.
    const auto rule = TimeControllersManager.TryGetController(source);
    if (!rule) {
        Debugger::Log(std::string("Interstitial: no pacing rule for ") + std::string(NameOf(source)) +
                      "; going on without an ad");
        continuation.Invoke();
        co_return;
    }
    // Parked before the checks, so the refused and not-ready exits can both resume the game
    // through CallAfterAds.
    SetPending(std::move(continuation), PendingKind::Interstitial);
    // Remembers which request this is. If it is 1 and a rewarded ad is asked for during the ad
    // break, the counter becomes 2 and this run stops after the wait.
    const std::uint64_t request = ++_requests;

    // Starts as true so that a pacing check that throws counts as a refusal: the player goes on
    // without an ad.
    bool refused = true;
    try {
        refused = Refused(*rule);
    } catch (const std::exception& e) {
        Debugger::LogWarning(std::string("Interstitial pacing check failed: ") + e.what());
    }
    if (refused) {
        CallAfterAds();
        co_return;
    }
    if (adBreakActive) {
        HideBanner();
        co_await ShowAdBreak();
        ShowBanner();
        // A later request took the waiting continuation over; it decides what is shown.
        if (request != _requests) co_return;
    }
    // Readiness is asked after the break, right before showing, because it may have changed during
    // the wait.
    if (!_adUnitId.empty() && Sdk().IsInterstitialReady(_adUnitId)) {
        ServiceContext::Current().backgroundMusic(false);
        // The rule is told before the SDK call, so the showing counts for pacing even if the ad
        // then fails to display.
        TimeControllersManager.OnInterstitialShowed(*rule);
        Sdk().ShowInterstitial(_adUnitId);
    } else {
        // Nothing to show now: a load is requested for a later attempt and the player goes on
        // without waiting for it.
        LoadInterstitial();
        CallAfterAds();
    }
}

bool ApplovinManager::Refused(BaseInterstitialTimeController& rule) const {
    const ServiceContext& context = ServiceContext::Current();
    IPlayerRecord* user = context.Player();
    // Without a player record neither the no-ads purchase nor the level can be checked, so no ad
    // is shown.
    if (!user) return true;
    Debugger::Log("is first day " + engine::DateTimeFormat::Format(engine::WallClock::Now(), "yyyy-MM-dd") +
                  "-" + engine::DateTimeFormat::Format(user->FirstLogin(), "yyyy-MM-dd"));
    if (user->HasNoAds() || !rule.EnoughTimePassed()) return true;
    // Compares completed levels with the configured start. With a value of 5, a player on level 5
    // gives 4 and is refused, while level 6 gives 5 and passes.
    return user->GetLevel() - 1 < context.GameConfig("show_interstitial_level");
}

void ApplovinManager::SetPending(AdCallback callback, PendingKind kind) {
    // The old entry is taken out and the new one stored before the old callback runs, so a
    // callback that asks for another ad meets a slot that is already up to date.
    std::optional<Pending> displaced = std::move(_afterAdsEvent);
    _afterAdsEvent = Pending{std::move(callback), kind};
    // The player's flow behind an interstitial must go on; a rewarded grant simply lapses.
    if (displaced && displaced->kind == PendingKind::Interstitial) displaced->callback.Invoke();
}

void ApplovinManager::DropPending(PendingKind kind) {
    // The kind must match, so a rewarded ad that fails or closes early cannot discard an
    // interstitial's continuation.
    if (_afterAdsEvent && _afterAdsEvent->kind == kind) _afterAdsEvent.reset();
}

void ApplovinManager::CallAfterAds() {
    // Music returns even when nothing is pending, for example after the continuation was displaced
    // by a newer request.
    ServiceContext::Current().backgroundMusic(true);
    if (!_afterAdsEvent) return;
    const Pending pending = std::move(*_afterAdsEvent);
    // The slot is emptied before the call. If it were cleared afterwards, a continuation that
    // requests another ad would have its new entry wiped.
    _afterAdsEvent.reset();
    pending.callback.Invoke();
}

void ApplovinManager::ShowRewardedAd(AdCallback continuation) {
    Debugger::Log("Rewarded Try Show");
    // Makes an interstitial waiting behind its ad break give up. SetPending then runs that
    // interstitial's continuation at once, even if no rewarded ad turns out to be ready.
    ++_requests;
    SetPending(std::move(continuation), PendingKind::Rewarded);
    if (IsRewardedReady()) {
        // Clears the mark of the previous ad before showing; a leftover true would make an early
        // close look like a granted reward.
        _rewardGranted = false;
        Sdk().ShowRewarded(_rewardedAdUnitId);
    } else {
        // No ad is ready, so the continuation is dropped without being called and a load is
        // requested for the next try.
        DropPending(PendingKind::Rewarded);
        LoadRewarded();
    }
}

bool ApplovinManager::IsRewardedReady() const {
    Debugger::Log("Rewarded Checked");
    return !_rewardedAdUnitId.empty() && Sdk().IsRewardedReady(_rewardedAdUnitId);
}

void ApplovinManager::ShowBanner() {
    if (!_bannerCreated) return;
    // The purchase is checked on every call, so a banner hidden for an ad break does not come back
    // for a player who has no-ads. Without a player record the banner is shown.
    if (IPlayerRecord* user = ServiceContext::Current().Player(); user && user->HasNoAds()) return;
    Sdk().ShowBanner(_bannerAdUnitId);
}

void ApplovinManager::HideBanner() {
    if (_bannerCreated) Sdk().HideBanner(_bannerAdUnitId);
}

engine::Task<> ApplovinManager::ShowAdBreak() {
    // Removes the screen of an earlier break that is still waiting, so two are not stacked.
    if (_adBreak) engine::Destroy(&_adBreak->GetGameObject());
    engine::GameObject* parent = nullptr;
    if (engine::ui::Canvas* canvas = ServiceContext::Current().canvas()) {
        parent = &canvas->GetGameObject();
    } else {
        // A scene without a canvas still gets the screen, on a canvas of its own.
        if (!_adBreakCanvas) {
            engine::GameObject* root = engine::GameObject::Create("AdBreakCanvas");
            root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(AdBreakSortingOrder);
            root->AddComponent<engine::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
            root->AddComponent<engine::ui::GraphicRaycaster>();
            _adBreakCanvas = root;
        }
        parent = _adBreakCanvas.Get();
    }
    engine::Ref<AdBreak> screen = engine::Instantiate<AdBreak>(adBreakPrefab, parent);
    _adBreak = screen;
    // On the game's canvas the screen needs its own sorting order to rise above the rest; the
    // fallback canvas already carries that order.
    if (parent != _adBreakCanvas.Get()) {
        screen->SetOverrideSorting(true);
        screen->SetSortingOrder(AdBreakSortingOrder);
    }
    screen->Show();
    // Real time is used, so a paused game cannot hold the break, and the continuation behind it,
    // forever.
    co_await engine::DelayUnscaled(1.0);
    // The screen may have gone during the wait, through a newer break or with its parent canvas.
    if (screen) {
        screen->Hide();
        engine::Destroy(&screen->GetGameObject());
    }
    // Clears the field just when it still refers to this screen, so a newer break's entry is kept.
    if (_adBreak == screen) _adBreak.Reset();
}

}  // namespace game
