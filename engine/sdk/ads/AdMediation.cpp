/*
 * Simulates ad mediation on the engine's frame clock: loads, full-screen shows and banners are
 * started by calls and settled in later Timed phases. Load puts a unit in the map and schedules
 * its outcome; Show uses up a ready unit and creates the one full-screen show, which StepShow
 * opens, advances and ends. Banners skip Show: their shown and ready flags decide both drawing and
 * repeated revenue. Initialize must have finished before a load can succeed. Calls and outcomes
 * are also written to the recorder.
 */
#include "engine/sdk/ads/AdMediation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/Randomness.h"

namespace engine::sdk {
namespace {

constexpr std::string_view Service = "ads";

nlohmann::json ToJson(const AdInfo& info) {
    return {{"AdUnitIdentifier", info.adUnitIdentifier},
            {"AdFormat", info.adFormat},
            {"NetworkName", info.networkName},
            {"NetworkPlacement", info.networkPlacement},
            {"Placement", info.placement},
            {"CreativeIdentifier", info.creativeIdentifier},
            {"RevenuePrecision", info.revenuePrecision},
            {"DspName", info.dspName},
            {"Revenue", info.revenue},
            {"LatencyMillis", info.latencyMillis}};
}

}  // namespace

std::string_view NameOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// A headless presenter is there from the start, so StepShow can use the pointer without a null
// check.
AdMediation::AdMediation(Engine& engine)
    : _engine(engine), _scheduler(engine), _presenter(std::make_unique<HeadlessAdPresenter>()) {}

AdMediation::~AdMediation() = default;

// This puts a new headless presenter in place, so a custom presenter has to be set after Configure
// or it is lost.
void AdMediation::Configure(const SdkSettings& settings) {
    _settings = settings.ads;
    _offline = settings.offline;
    SetPresenter(std::make_unique<HeadlessAdPresenter>(_settings.closeAfter));
}

// An ad already open moves to the new presenter with its elapsed time and clicks intact. One that
// is still waiting to open is left to StepShow, which would otherwise open it twice. A null
// argument falls back to a headless presenter that closes the ad at its end.
void AdMediation::SetPresenter(std::unique_ptr<IAdPresenter> presenter) {
    if (_showing && _showingOpened) _presenter->Close(*_showing);
    _presenter = presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>();
    if (_showing && _showingOpened) _presenter->Open(*_showing);
}

void AdMediation::SetBannerPresenter(std::unique_ptr<IBannerPresenter> presenter) {
    // The presented flags are cleared before the swap. If they stayed true, PresentBanner would
    // see no change and the new presenter would never draw the banners already up.
    for (auto& [unit, state] : _units) {
        if (state.presented && _bannerPresenter) _bannerPresenter->Hide(unit);
        state.presented = false;
    }
    _bannerPresenter = std::move(presenter);
    for (auto& [unit, state] : _units) PresentBanner(unit, state);
}

// Draws or removes the banner as its state says.
void AdMediation::PresentBanner(const std::string& unit, Unit& state) {
    // Callers change shown or ready and then call this, which acts only on a difference. A banner
    // shown while still loading is not drawn; when the load sets ready, the same test turns true
    // and draws it. Without a presenter, presented stays false, so a later one can catch up.
    const bool visible = state.format == AdFormat::Banner && state.shown && state.ready;
    if (visible == state.presented || !_bannerPresenter) return;
    state.presented = visible;
    visible ? _bannerPresenter->Show(unit, state.background) : _bannerPresenter->Hide(unit);
}

void AdMediation::Record(std::string_view call, const nlohmann::json& request, const nlohmann::json& answer) {
    _engine.GetSystem<SdkRecorder>().Record(Service, call, request, answer);
}

// Either source is enough: the setting, or a reachability system forced to no network.
bool AdMediation::Offline() const {
    const auto* reach = _engine.FindSystem<device::Reachability>();
    return _offline || (reach && reach->Forced() == device::NetworkReachability::None);
}

// The amounts are for a single impression: 0.012 for an interstitial comes to 12 dollars per
// thousand.
double AdMediation::RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return 0.012;
        case AdFormat::Rewarded:
            return 0.025;
        case AdFormat::Banner:
            return 0.0008;
    }
    return 0;
}

AdEvents& AdMediation::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return Interstitial;
        case AdFormat::Rewarded:
            return Rewarded;
        case AdFormat::Banner:
            break;
    }
    return Banner;
}

void AdMediation::Initialize(std::function<void(const AdSdkConfiguration&)> done) {
    Record("Initialize", {{"sdkKey", _sdkKey}});
    if (_sdkKey.empty()) Log::Warning("ads: no SDK key is set; the simulated mediation starts anyway");
    _initializing = true;
    // A Load made during this latency still fails as not initialised. The flag is set before the
    // callback runs, so the callback itself can start loading.
    _scheduler.After(_settings.latency, [this, done = std::move(done)] {
        _initialized = true;
        _initializing = false;
        const AdSdkConfiguration configuration{true, "US"};
        Record("Initialized", nullptr, {{"countryCode", configuration.countryCode}});
        if (done) done(configuration);
    });
}

void AdMediation::Load(AdFormat format, const std::string& unit) {
    Record("Load", {{"format", NameOf(format)}, {"unit", unit}});
    Unit& state = _units[unit];
    // A second request for the same format adds no load and raises no event; the caller hears only
    // from the first. A request for another format takes the unit over and discards its ready ad.
    if ((state.loading || state.ready) && state.format == format) {
        Log::Info("ads: " + unit + " is already " + (state.ready ? "loaded" : "loading"));
        return;
    }
    state.format = format;
    state.ready = false;
    if (!_initialized) {
        // Raised from the scheduler, so the caller's Load returns before its handlers run.
        _scheduler.After(0, [this, format, unit] {
            EventsOf(format).LoadFailed.Raise(
                unit, AdError{AdErrorNotInitialized, "the ad SDK is not initialised"});
        });
        return;
    }
    state.loading = true;
    _scheduler.After(_settings.latency, [this, format, unit] {
        // The reference stays valid while handlers add units, because std::map does not move its
        // elements on insertion.
        Unit& u = _units[unit];
        // Drops an outcome the unit no longer waits for, such as an interstitial load overtaken by
        // a rewarded load on the same unit.
        if (!u.loading || u.format != format) return;
        u.loading = false;
        AdError error;
        // The network is judged when the load ends, not when it starts, and being offline wins
        // over the fill rate. With a fill of 0.8, a draw of 0.79 loads the ad and a draw of 0.8
        // gives no fill.
        if (Offline()) {
            error = {AdErrorNoNetwork, "no network"};
        } else if (!(Randomness::Value() < _settings.fill)) {
            error = {AdErrorNoFill, "No Fill"};
        }
        if (error.code != 0) {
            Record("LoadFailed", {{"unit", unit}}, {{"code", error.code}, {"message", error.message}});
            if (format == AdFormat::Banner) {
                // Banners retry on their own, as the mediation does.
                _scheduler.After(_settings.bannerRefresh, [this, unit] {
                    // The game may have loaded the banner during the wait, which leaves nothing to
                    // do. If a load is still running, the duplicate check in Load stops this one.
                    if (_units.count(unit) && !_units[unit].ready) Load(AdFormat::Banner, unit);
                });
            }
            EventsOf(format).LoadFailed.Raise(unit, error);
            return;
        }
        u.ready = true;
        // Placement stays empty until Show fills it in. Latency is turned from seconds into whole
        // milliseconds, so 0.25 becomes 250.
        u.info = AdInfo{unit,
                        std::string(NameOf(format)),
                        "Simulated Network",
                        "sim_" + unit,
                        "",
                        "sim-creative-" + std::to_string(++_creatives),
                        "estimated",
                        "",
                        RevenueOf(format),
                        std::llround(_settings.latency * 1000)};
        Record("Loaded", {{"unit", unit}}, ToJson(u.info));
        // Drawn before Loaded is raised, so handlers find the banner already on screen.
        PresentBanner(unit, u);
        EventsOf(format).Loaded.Raise(unit, u.info);
    });
}

bool AdMediation::IsReady(AdFormat format, const std::string& unit) const {
    auto it = _units.find(unit);
    return it != _units.end() && it->second.format == format && it->second.ready;
}

// The log and the record are written at once, while the event waits for the scheduler. Show can
// therefore return before the game's DisplayFailed handler runs, and that handler may call Show
// again.
void AdMediation::FailShow(AdFormat format, const std::string& unit, AdError error, AdInfo info) {
    Log::Warning("ads: " + unit + " cannot be shown: " + error.message);
    Record("DisplayFailed", {{"unit", unit}}, {{"code", error.code}, {"message", error.message}});
    _scheduler.After(0, [this, format, unit, error = std::move(error), info = std::move(info)] {
        EventsOf(format).DisplayFailed.Raise(unit, error, info);
    });
}

void AdMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    Record("Show", {{"format", NameOf(format)}, {"unit", unit}, {"placement", placement}});
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = NameOf(format);
    const bool ready = IsReady(format, unit);
    if (ready) info = _units[unit].info;
    info.placement = placement;
    // Tested before readiness and before the unit is touched, so a ready ad refused here stays
    // ready for a later Show.
    if (_showing) return FailShow(format, unit, {AdErrorAlreadyShowing, "another ad is on screen"}, info);
    if (!ready) return FailShow(format, unit, {AdErrorNotReady, "the ad is not ready"}, info);
    // Cleared before the draw for a simulated failure, so an ad that fails to display is used up
    // too and must be loaded again.
    _units[unit].ready = false;
    if (Randomness::Value() < _settings.showFail) {
        return FailShow(format, unit, {AdErrorDisplayFailed, "the ad failed to display (simulated)"}, info);
    }
    // The show exists from here on and blocks others, but StepShow opens it and raises Displayed.
    _showing = std::make_unique<AdShow>(format, info, _settings.duration);
    _showingOpened = false;
}

void AdMediation::StepShow(double dt) {
    if (!_showing) return;
    const AdFormat format = _showing->Format();
    AdEvents& events = EventsOf(format);
    // Copied because the show is moved away below while the events still need the id.
    const std::string unit = _showing->Info().adUnitIdentifier;
    // The opening step returns without advancing, so the countdown starts on the following step.
    // The impression is paid once, here, however long the ad is then watched.
    if (!_showingOpened) {
        _showingOpened = true;
        _presenter->Open(*_showing);
        const AdInfo info = _showing->Info();
        Record("Displayed", {{"unit", unit}}, ToJson(info));
        events.Displayed.Raise(unit, info);
        events.RevenuePaid.Raise(unit, info);
        return;
    }
    // Time advances before the presenter looks at it, so a headless close falls in the same step.
    // With closeAfter at 2, the first step that brings the elapsed time to 2 or more ends the ad.
    _showing->Advance(dt);
    _presenter->Update(*_showing);
    // The count is taken and reset in one go, so three taps raise Clicked three times. A tap added
    // by a handler waits for the next step.
    for (int clicks = _showing->TakeClicks(); clicks > 0 && _showing; --clicks) {
        Record("Clicked", {{"unit", unit}});
        events.Clicked.Raise(unit, _showing->Info());
    }
    if (!_showing || !_showing->CloseRequested()) return;
    // Emptying the slot before the closing events lets a Hidden handler show another ad without
    // being told that one is on screen. The local owner keeps the ended show alive for those
    // events.
    std::unique_ptr<AdShow> ended = std::move(_showing);
    _presenter->Close(*ended);
    // With a duration of 30, a close at 29.9 seconds earns nothing and one at 30 earns the reward.
    // An interstitial watched to its end gives false.
    const bool rewarded = format == AdFormat::Rewarded && ended->Watched();
    Record("Hidden", {{"unit", unit}}, {{"watchedSeconds", ended->Elapsed()}, {"rewarded", rewarded}});
    if (rewarded) events.RewardReceived.Raise(unit, AdReward{"reward", 1}, ended->Info());
    events.Hidden.Raise(unit, ended->Info());
}

bool AdMediation::TapClose() {
    // An ad that has not opened yet takes no taps.
    if (!_showing || !_showingOpened) return false;
    _showing->RequestClose();
    return true;
}

bool AdMediation::TapAd() {
    if (!_showing || !_showingOpened) return false;
    _showing->Click();
    return true;
}

void AdMediation::CreateBanner(const std::string& unit, Color background) {
    Record("CreateBanner", {{"unit", unit}});
    // The colour is stored before loading, so the first drawing already uses it.
    _units[unit].background = background;
    Load(AdFormat::Banner, unit);
}

void AdMediation::SetBannerBackgroundColor(const std::string& unit, Color background) {
    if (auto it = _units.find(unit); it != _units.end()) {
        it->second.background = background;
        // A banner on screen is drawn again with the new colour; a hidden one picks it up when
        // next presented.
        if (it->second.presented && _bannerPresenter) _bannerPresenter->Show(unit, background);
    }
}

void AdMediation::ShowBanner(const std::string& unit) {
    Record("ShowBanner", {{"unit", unit}});
    auto it = _units.find(unit);
    if (it == _units.end() || it->second.format != AdFormat::Banner) {
        Log::Warning("ads: ShowBanner for a banner that was never created");
        return;
    }
    // Set only on the change from hidden to shown, so repeated calls do not restart the interval.
    // The tiny offset keeps the first payment out of the current frame: shown at 10, it is due at
    // 10.000001 and paid by the next frame once the banner is loaded.
    if (!it->second.shown) it->second.nextRevenue = _engine.GetFrameTime().realTime + 1e-6;
    it->second.shown = true;
    PresentBanner(unit, it->second);
}

void AdMediation::HideBanner(const std::string& unit) {
    Record("HideBanner", {{"unit", unit}});
    if (auto it = _units.find(unit); it != _units.end()) {
        // The loaded ad is kept, so a later ShowBanner can draw it without another load.
        it->second.shown = false;
        PresentBanner(unit, it->second);
    }
}

// Tells what the game asked for, not what is drawn: it is true while the banner is still loading.
bool AdMediation::IsBannerShown(const std::string& unit) const {
    auto it = _units.find(unit);
    return it != _units.end() && it->second.format == AdFormat::Banner && it->second.shown;
}

std::optional<Color> AdMediation::BannerBackground(const std::string& unit) const {
    auto it = _units.find(unit);
    if (it == _units.end() || it->second.format != AdFormat::Banner) return std::nullopt;
    return it->second.background;
}

void AdMediation::StepBanners() {
    const double now = _engine.GetFrameTime().realTime;
    for (auto& [unit, state] : _units) {
        if (state.format != AdFormat::Banner || !state.shown || !state.ready || now < state.nextRevenue)
            continue;
        // Counted from now rather than from the missed due time, so a long stall yields one
        // payment instead of a burst. With a refresh of 30, a payment at 10.016 sets the next to
        // 40.016.
        state.nextRevenue = now + _settings.bannerRefresh;
        Record("RevenuePaid", {{"unit", unit}}, ToJson(state.info));
        const std::string id = unit;
        const AdInfo info = state.info;
        Banner.RevenuePaid.Raise(id, info);
    }
}

void AdMediation::ShowMediationDebugger() {
    Record("ShowMediationDebugger", nullptr);
    Log::Info("ads: mediation debugger: simulated network, " + std::to_string(_units.size()) + " units, " +
              (_initialized ? "initialised" : "not initialised"));
}

void AdMediation::ShowCreativeDebugger() {
    Record("ShowCreativeDebugger", nullptr);
    Log::Info("ads: creative debugger: " +
              (_showing ? _showing->Info().creativeIdentifier : std::string("no ad on screen")));
}

void AdMediation::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Timed) return;
    // Due callbacks run first, so a Show called from a Loaded handler opens in this same phase.
    // The show advances on unscaled time and therefore keeps running when the game's time scale is
    // zero.
    _scheduler.RunDue();
    StepShow(_engine.GetFrameTime().unscaledDeltaTime);
    StepBanners();
}

}  // namespace engine::sdk
