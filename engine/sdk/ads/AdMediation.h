#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/loop/EngineSystem.h"
#include "engine/sdk/ads/AdShow.h"
#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/ads/IBannerPresenter.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

// The ad-mediation stand-in: interstitial, rewarded and banner units that load with the
// configured fill rate and latency. Each Show ends in exactly one of Hidden or DisplayFailed
// (an ad that is not ready fails on the next frame), with at most one RewardReceived before
// Hidden, and only for a rewarded ad watched to its end.
class AdMediation final : public EngineSystem {
public:
    explicit AdMediation(Engine& engine);
    ~AdMediation() override;

    void Configure(const SdkSettings& settings);
    // Replaces the headless presenter (the window's overlay, or a test's).
    void SetPresenter(std::unique_ptr<IAdPresenter> presenter);
    // Draws loaded banners while shown; nullptr draws none.
    void SetBannerPresenter(std::unique_ptr<IBannerPresenter> presenter);

    void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
    void Initialize(std::function<void(const AdSdkConfiguration&)> done);
    bool IsInitialized() const { return _initialized; }

    AdEvents Interstitial;
    AdEvents Rewarded;
    AdEvents Banner;

    void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement = {}) {
        Show(AdFormat::Interstitial, unit, placement);
    }
    void LoadRewarded(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewarded(const std::string& unit, const std::string& placement = {}) {
        Show(AdFormat::Rewarded, unit, placement);
    }

    // A banner at the bottom centre of the safe area; it loads at once and refreshes while shown.
    void CreateBanner(const std::string& unit, Color background = Color{0, 0, 0, 1});
    void SetBannerBackgroundColor(const std::string& unit, Color background);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShown(const std::string& unit) const;
    std::optional<Color> BannerBackground(const std::string& unit) const;

    void ShowMediationDebugger();
    void ShowCreativeDebugger();

    // The full-screen ad on screen, nullptr when none.
    AdShow* Showing() { return _showing.get(); }
    // Scripted taps on the ad on screen; false when none is up.
    bool TapClose();
    bool TapAd();

    // Revenue of one impression, in US dollars.
    static double RevenueOf(AdFormat format);

    void OnPhase(FramePhase phase) override;

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        bool loading = false;
        bool ready = false;
        AdInfo info;
        // Banners only.
        bool shown = false;
        Color background{0, 0, 0, 1};
        double nextRevenue = 0;
        bool presented = false;
    };
    AdEvents& EventsOf(AdFormat format);
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit, const std::string& placement);
    void FailShow(AdFormat format, const std::string& unit, AdError error, AdInfo info);
    void StepShow(double dt);
    void StepBanners();
    void PresentBanner(const std::string& unit, Unit& state);
    bool Offline() const;
    void Record(std::string_view call, const nlohmann::json& request, const nlohmann::json& answer = nullptr);

    Engine& _engine;
    SdkScheduler _scheduler;
    AdSettings _settings;
    bool _offline = false;
    std::string _sdkKey;
    bool _initialized = false;
    bool _initializing = false;
    std::unique_ptr<IAdPresenter> _presenter;
    std::unique_ptr<IBannerPresenter> _bannerPresenter;
    std::map<std::string, Unit> _units;
    std::unique_ptr<AdShow> _showing;
    bool _showingOpened = false;
    std::uint64_t _creatives = 0;
};

}  // namespace engine::sdk
