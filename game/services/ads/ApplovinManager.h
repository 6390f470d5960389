#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseComponent.h"
#include "game/services/ads/AdBreak.h"
#include "game/services/ads/AdCallback.h"
#include "game/services/ads/AdvertisementInfo.h"
#include "game/services/ads/InterTimeControllersManager.h"

namespace game {

// The ad manager: one interstitial, one rewarded and one banner unit of the ad SDK, the pacing
// rules, the one-second ad break and the music around an ad. Every request carries a
// continuation, and at most one waits at a time: an interstitial's always runs (when the ad is
// over, or at once when none is shown), a rewarded one only when the reward is granted.
class ApplovinManager : public framework::BaseComponent {
public:
    // The live manager; a second one destroys itself.
    static ApplovinManager* Instance();

    // Raised once the SDK has started.
    engine::Event<> Initialized;
    bool IsInitialized() const { return _isInitialized; }
    // Every revenue callback of the three units.
    engine::Event<const AdvertisementInfo&> AdRevenuePaidEvent;
    // A rewarded ad granted its reward; raised before the continuation runs.
    engine::Event<> RewardedAdCompleted;
    // A rewarded ad ended without its reward (closed early or failed to show); its continuation
    // is dropped.
    engine::Event<> RewardedAdDropped;

    InterTimeControllersManager TimeControllersManager;
    // The ad-break screen's template; the scene may replace it.
    engine::Prefab adBreakPrefab = AdBreak::MakePrefab();
    static constexpr int AdBreakSortingOrder = 20000;

    // Starts the SDK with the deployment key and units (an empty key is passed on as it is).
    void Initialize();
    // Runs the continuation when the ad is over, or at once when none is shown: no rule for the
    // source, a refused or failing pacing check, no-ads, a player below the level threshold, an
    // ad that is not ready or fails to show. A later request that displaces it runs it at once.
    void ShowInterstitialAd(AdCallback continuation, bool adBreakActive, InterstitialSource source);
    // Runs the continuation only when the reward is granted; otherwise it is dropped and the
    // music comes back.
    void ShowRewardedAd(AdCallback continuation);
    bool IsRewardedReady() const;
    // Unless the player owns no-ads.
    void ShowBanner();
    void HideBanner();
    // The ad-break screen for one second over the scene's canvas.
    engine::Task<> ShowAdBreak();
    // The ad-break screen while it is up, else null.
    AdBreak* CurrentAdBreak() const { return _adBreak.Get(); }

protected:
    void Awake() override;
    // Registers the Default rule, stamped now: the first level-end ad waits its full time.
    void OnStarted() override;

private:
    enum class PendingKind { Interstitial, Rewarded };
    struct Pending {
        AdCallback callback;
        PendingKind kind;
    };

    engine::Task<> RunInterstitial(AdCallback continuation, bool adBreakActive, InterstitialSource source);
    bool Refused(BaseInterstitialTimeController& rule) const;
    void SetPending(AdCallback callback, PendingKind kind);
    void DropPending(PendingKind kind);
    // The music plays again and the waiting continuation, if any, runs.
    void CallAfterAds();
    void OnSdkInitialized();
    void RegisterEvents();
    void UnregisterEvents();
    void LoadInterstitial();
    void LoadRewarded();

    bool _isInitialized = false;
    bool _initializing = false;
    bool _showBanner = true;
    bool _bannerCreated = false;
    bool _rewardGranted = false;
    std::string _adUnitId;
    std::string _rewardedAdUnitId;
    std::string _bannerAdUnitId;
    std::optional<Pending> _afterAdsEvent;
    std::uint64_t _requests = 0;  // the latest request owns the waiting continuation
    std::vector<std::function<void()>> _unsubscribe;
    engine::Ref<AdBreak> _adBreak;
    engine::Ref<engine::GameObject> _adBreakCanvas;
};

}  // namespace game
