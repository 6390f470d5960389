#pragma once

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/sdk/ads/AdMediation.h"
#include "game/services/ads/ApplovinManager.h"

namespace game::testing {

// The ad manager over the ad stand-in (loads in 0.1 s, ads run 1 s), on a game clock the test
// moves by hand, with the music's pauses and plays written down.
class AdsFixture : public ServicesFixture {
public:
    void SetUp() override {
        ServicesFixture::SetUp();
        DeploymentSettings deployment;
        deployment.adSdkKey = "sdk-key";
        deployment.interstitialUnit = "inter0000000001";
        deployment.rewardedUnit = "rewarded0000001";
        deployment.bannerUnit = "banner000000001";
        Settings().Set(deployment);
        Context().now = [this] { return clock; };
        Context().backgroundMusic = [this](bool play) { music.push_back(play ? "play" : "pause"); };
        player.level = 6;
    }

    // Creates and starts the manager, lets the SDK start and the units load, then moves the game
    // clock past the first waiting time.
    void Start() {
        auto* object = engine::GameObject::Create("ApplovinManager");
        ads = object->AddComponent<ApplovinManager>();
        engine->StepFrames(1);
        ads->Initialize();
        StepSeconds(0.5);
        clock = clock.AddSeconds(61);
        music.clear();
    }

    engine::sdk::AdMediation& Mediation() { return engine->GetSystem<engine::sdk::AdMediation>(); }
    std::size_t Shows() { return Calls("ads", "Show").size(); }
    std::size_t Displays() { return Calls("ads", "Displayed").size(); }
    AdCallback Count(int& counter) {
        return AdCallback([&counter] { ++counter; });
    }

    // The arrangements of the continuation table, run before Start.
    void NoAds() { player.noAds = true; }
    void NoFill() {
        sdk.ads.fill = 0;
        Reconfigure();
    }
    void DisplayFails() {
        sdk.ads.showFail = 1;
        Reconfigure();
    }
    void NothingSpecial() {}
    void PacingThrows() {
        config.erase("interstitial_freq");
        Context().UseGameConfig(config);
    }
    void LevelAtThreshold() { player.level = 5; }

    ApplovinManager* ads = nullptr;
    engine::DateTime clock{2025, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc};
    std::vector<std::string> music;
};

}  // namespace game::testing
