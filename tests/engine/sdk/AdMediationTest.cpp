/*
 * Drives the simulated ad system through initialisation, loading, showing and banner refresh, and
 * compares the exact order of its events. Start configures the system, sets the key and waits for
 * it to be ready; Watch then turns the events of one format into strings in a shared list. Answers
 * come on later engine steps, so tests check that the list is empty right after a call and step
 * time before reading it.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/util/Randomness.h"

namespace engine::sdk {
namespace {

class AdMediationTest : public testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // Half a second before a load answers and five seconds for a full ad; the step lengths in
        // the tests are chosen around these two numbers.
        settings.ads.latency = 0.5;
        settings.ads.duration = 5;
    }

    AdMediation& Ads() { return engine->GetSystem<AdMediation>(); }

    void Start() {
        Ads().Configure(settings);
        Ads().SetSdkKey("key-from-deployment");
        bool ready = false;
        Ads().Initialize([&](const AdSdkConfiguration& c) { ready = c.initialized; });
        // Slightly longer than the 0.5 s latency. The callback writes to a local by reference, so
        // the answer must arrive before this function returns.
        engine->StepSeconds(0.6);
        ASSERT_TRUE(ready);
    }

    // Every event of one format as "name:unit", in order.
    void Watch(AdEvents& events) {
        // The handlers append to fixture members, and calling Watch twice on the same events would
        // record them twice. Tests that compare whole lists therefore watch a format once per
        // start.
        events.Loaded.Subscribe(
            [this](const std::string& u, const AdInfo&) { seen.push_back("loaded:" + u); });
        events.LoadFailed.Subscribe([this](const std::string& u, const AdError& e) {
            seen.push_back("loadfailed:" + u);
            lastError = e;
        });
        events.Displayed.Subscribe(
            [this](const std::string& u, const AdInfo&) { seen.push_back("displayed:" + u); });
        events.Clicked.Subscribe(
            [this](const std::string& u, const AdInfo&) { seen.push_back("clicked:" + u); });
        events.Hidden.Subscribe(
            [this](const std::string& u, const AdInfo&) { seen.push_back("hidden:" + u); });
        events.DisplayFailed.Subscribe([this](const std::string& u, const AdError& e, const AdInfo&) {
            seen.push_back("displayfailed:" + u);
            lastError = e;
        });
        events.RevenuePaid.Subscribe([this](const std::string& u, const AdInfo& i) {
            seen.push_back("revenue:" + u);
            lastInfo = i;
        });
        events.RewardReceived.Subscribe([this](const std::string& u, const AdReward& r, const AdInfo&) {
            seen.push_back("reward:" + u);
            EXPECT_EQ(r.amount, 1);
        });
    }

    // Shared by all watched formats, so it also shows the order between an interstitial and a
    // rewarded ad.
    std::vector<std::string> seen;
    // Holds the latest load or display failure; a success does not clear it, so the table test
    // resets it for each row.
    AdError lastError;
    AdInfo lastInfo;
};

TEST_F(AdMediationTest, LoadsAnswerOnceAfterTheLatency) {
    struct Row {
        const char* name;
        double fill;
        bool offline;
        bool initialise;
        std::vector<std::string> events;
        int code;
    };
    // Two loads of one unit are issued in each row. Once initialised they share a single answer,
    // but before that each call fails separately, hence two entries in the last row.
    const Row rows[] = {
        {"filled", 1.0, false, true, {"loaded:inter"}, 0},
        {"no fill", 0.0, false, true, {"loadfailed:inter"}, AdErrorNoFill},
        {"offline", 1.0, true, true, {"loadfailed:inter"}, AdErrorNoNetwork},
        {"before initialisation: each load fails",
         1.0,
         false,
         false,
         {"loadfailed:inter", "loadfailed:inter"},
         AdErrorNotInitialized},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh start per row keeps a loaded ad or an old subscription from leaking into the
        // next one; a surviving handler would double the entries.
        Restart();
        seen.clear();
        lastError = {};
        settings.ads.fill = row.fill;
        settings.offline = row.offline;
        if (row.initialise) {
            Start();
        } else {
            // Configured but not initialised, so the loads below must be refused.
            Ads().Configure(settings);
        }
        Watch(Ads().Interstitial);
        Ads().LoadInterstitial("inter");
        Ads().LoadInterstitial("inter");
        EXPECT_TRUE(seen.empty()) << "nothing answers inside the call";
        // The row without initialisation makes no claim about the latency, just that its failures
        // arrive after the call and within the next second.
        if (row.initialise) {
            engine->StepSeconds(0.4);
            EXPECT_TRUE(seen.empty()) << "not before the latency";
        }
        engine->StepSeconds(1.0);
        EXPECT_EQ(seen, row.events);
        EXPECT_EQ(lastError.code, row.code);
        // Code 0 stands for no error here, so readiness must agree with the loaded event.
        EXPECT_EQ(Ads().IsInterstitialReady("inter"), row.code == 0);
    }
}

TEST_F(AdMediationTest, EachShowEndsInExactlyOneOfHiddenOrDisplayFailed) {
    struct Row {
        const char* name;
        bool rewarded;
        bool load;
        double showFail;
        double closeAfter;  // headless close; < 0 when the ad ends
        double tapCloseAt;  // a scripted tap on close; < 0 for none
        std::vector<std::string> events;
    };
    // The ad lasts 5 s, and the reward depends on reaching that end. Closing after 2 s, or tapping
    // close after about 1 s, still gives the displayed, revenue and hidden events but no reward.
    // In the tapped row the automatic close is put at 100 s, out of the way.
    const Row rows[] = {
        {"interstitial watched", false, true, 0, -1, -1, {"displayed:u", "revenue:u", "hidden:u"}},
        {"not ready", false, false, 0, -1, -1, {"displayfailed:u"}},
        {"fails to show", true, true, 1, -1, -1, {"displayfailed:u"}},
        {"rewarded watched", true, true, 0, -1, -1, {"displayed:u", "revenue:u", "reward:u", "hidden:u"}},
        {"rewarded closed early", true, true, 0, 2, -1, {"displayed:u", "revenue:u", "hidden:u"}},
        {"rewarded tapped shut early", true, true, 0, 100, 1, {"displayed:u", "revenue:u", "hidden:u"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        seen.clear();
        settings.ads.showFail = row.showFail;
        settings.ads.closeAfter = row.closeAfter;
        Start();
        AdEvents& events = row.rewarded ? Ads().Rewarded : Ads().Interstitial;
        if (row.load) {
            row.rewarded ? Ads().LoadRewarded("u") : Ads().LoadInterstitial("u");
            engine->StepSeconds(0.6);
        }
        // Watching starts after the load has been answered, so its loaded event stays out of the
        // expected lists.
        Watch(events);
        row.rewarded ? Ads().ShowRewarded("u", "keep_playing") : Ads().ShowInterstitial("u", "level_end");
        EXPECT_TRUE(seen.empty()) << "nothing answers inside the call";
        engine->StepFrames(1);
        EXPECT_FALSE(seen.empty()) << "the first answer comes on the next frame";
        if (row.tapCloseAt >= 0) {
            engine->StepSeconds(row.tapCloseAt);
            EXPECT_TRUE(Ads().TapClose());
        }
        // Ten seconds outlast the 5 s ad, so a second ending or a late reward would show up in the
        // list.
        engine->StepSeconds(10);
        EXPECT_EQ(seen, row.events);
        EXPECT_EQ(Ads().Showing(), nullptr);
        EXPECT_FALSE(row.rewarded ? Ads().IsRewardedReady("u") : Ads().IsInterstitialReady("u"))
            << "a shown ad must be loaded again";
    }
}

TEST_F(AdMediationTest, ASecondShowWhileOneIsUpFailsAndTheFirstStillEndsOnce) {
    Start();
    Watch(Ads().Interstitial);
    Watch(Ads().Rewarded);
    Ads().LoadInterstitial("a");
    Ads().LoadRewarded("b");
    engine->StepSeconds(0.6);
    // Drops the two loaded events, leaving just what the shows produce.
    seen.clear();
    Ads().ShowInterstitial("a");
    // The first ad must be on screen before the second show, or the refusal would not be tested.
    engine->StepFrames(2);
    ASSERT_NE(Ads().Showing(), nullptr);
    Ads().ShowRewarded("b");
    // The tap goes to "a", which is still up; the refused show must not take its place.
    EXPECT_TRUE(Ads().TapAd());
    // Past the 5 s duration, so "a" closes by itself and its hidden event comes last.
    engine->StepSeconds(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed:a", "revenue:a", "displayfailed:b", "clicked:a",
                                              "hidden:a"}));
    EXPECT_EQ(lastError.code, AdErrorAlreadyShowing);
    EXPECT_TRUE(Ads().IsRewardedReady("b")) << "the refused ad stays ready";
}

TEST_F(AdMediationTest, ImpressionsCarryTheirFields) {
    Start();
    Watch(Ads().Rewarded);
    Ads().LoadRewarded("rw_unit");
    engine->StepSeconds(0.6);
    Ads().ShowRewarded("rw_unit", "double_coins");
    engine->StepFrames(1);
    EXPECT_EQ(lastInfo.adUnitIdentifier, "rw_unit");
    EXPECT_EQ(lastInfo.adFormat, "REWARDED");
    EXPECT_EQ(lastInfo.placement, "double_coins");
    EXPECT_EQ(lastInfo.networkName, "Simulated Network");
    EXPECT_EQ(lastInfo.revenuePrecision, "estimated");
    EXPECT_FALSE(lastInfo.creativeIdentifier.empty());
    EXPECT_DOUBLE_EQ(lastInfo.revenue, AdMediation::RevenueOf(AdFormat::Rewarded));
    // The configured 0.5 s latency, in milliseconds.
    EXPECT_EQ(lastInfo.latencyMillis, 500);
    const auto init = Recorder().Calls("ads", "Initialize");
    ASSERT_EQ(init.size(), 1u);
    // The recorder keeps a mask in place of the key that Start passed in.
    EXPECT_EQ(init[0]["request"]["sdkKey"], "***");
}

TEST_F(AdMediationTest, BannerPaysWhileShownAndRetriesANoFill) {
    settings.ads.bannerRefresh = 10;
    settings.ads.fill = 0;
    Start();
    Watch(Ads().Banner);
    Ads().CreateBanner("banner", Color{1, 1, 1, 1});
    engine->StepSeconds(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"loadfailed:banner"}));
    settings.ads.fill = 1;
    // Hands the new fill over to the running system; the banner is not created again, so the load
    // seen below comes from its own retry.
    Ads().Configure(settings);
    engine->StepSeconds(10);
    EXPECT_EQ(seen.back(), "loaded:banner") << "a banner retries after the refresh time";

    seen.clear();
    Ads().ShowBanner("banner");
    EXPECT_TRUE(Ads().IsBannerShown("banner"));
    EXPECT_TRUE(seen.empty());
    // Payments fall at about 0, 10 and 20 s, which makes three; the next would be due at 30 s.
    engine->StepSeconds(25);
    EXPECT_EQ(seen, (std::vector<std::string>(3, "revenue:banner"))) << "at show, then every 10 s";
    Ads().HideBanner("banner");
    // Long enough for three more payments if hiding did not stop them.
    engine->StepSeconds(30);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Ads().BannerBackground("banner"), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine::sdk
