/*
 * Drives the developer panel, a simulated ad and the purchase sheet through text scripts that tap
 * on-screen labels. SetUp initialises ads and store, lets simulated time pass so both have
 * answered, then adds panel controls that change a test field or start an ad or purchase. Run
 * steps the engine until a script ends and hands back its failure text. The tests then compare
 * that text with what the callbacks counted or stored, so a passing script alone is not enough.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SdkFixture.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "engine/sdk/purchasing/SimulatedStore.h"

namespace engine::sdk {
namespace {

using automation::ScriptRunner;

// Keeps what the store reports. The controller stays null until OnInitialized arrives, so a
// purchase can be started only after that.
struct Shopper : IStoreListener {
    void OnInitialized(IStoreController& c, IExtensionProvider&) override { controller = &c; }
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override {}
    ProcessingResult ProcessPurchase(Product& p) override {
        bought.push_back(p.definition.id);
        return ProcessingResult::Complete;
    }
    void OnPurchaseFailed(Product& p, PurchaseFailureReason reason, const std::string&) override {
        failed.push_back({p.definition.id, reason});
    }
    IStoreController* controller = nullptr;
    std::vector<std::string> bought;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
};

// The overlays in the game's UI, driven by a script the way a tester taps them, with pictures
// left in <build>/screenshots for a person to look at.
class SdkOverlayScriptTest : public testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        shots = std::filesystem::path(QUADRELLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        settings.developerOptions = true;
        settings.ads.latency = 0.2;
        settings.iap.latency = 0.2;
        // The title here is the text the scripts look for on the purchase sheet.
        settings.storeCatalog = {
            {"coins_1", {{"title", "Pile of coins"}, {"price", 1.99}, {"currency", "USD"}}}};
        Sdk::Configure(*engine, settings, true, true);

        auto& ads = engine->GetSystem<AdMediation>();
        ads.Rewarded.RewardReceived.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { ++rewards; });
        ads.Rewarded.Hidden.Subscribe([this](const std::string&, const AdInfo&) { ++hidden; });
        ads.Initialize(nullptr);
        engine->GetSystem<SimulatedStore>().Initialize(shopper, {{"coins_1", "", ProductType::Consumable}});
        // Half a second outlasts the 0.2 s store latency, so `shopper.controller` is set before a
        // script can tap "Buy coins".
        engine->StepSeconds(0.5);
        // The ad and banner get their own half second, again longer than the 0.2 s ad latency,
        // before a test asks for them.
        ads.LoadRewarded("rw");
        ads.CreateBanner("banner", Color::FromBytes(236, 230, 214));
        ads.ShowBanner("banner");
        engine->StepSeconds(0.5);

        auto& panel = engine->GetSystem<DeveloperOptions>();
        // The getter and setter work on `gap` directly, so one tap on "+" can be checked in the
        // field as well as in the label: 100 becomes 200.
        panel.AddInt(
            "Interstitial gap", "Ads", 0, 2000, [this] { return gap; }, [this](int v) { gap = v; });
        // The panel hides itself before the ad is shown, so each script must send "sdk panel show"
        // again before its next panel tap.
        panel.AddButton("Show rewarded ad", "Ads", [&ads, &panel] {
            panel.Hide();
            ads.ShowRewarded("rw", "dev_panel");
        });
        panel.AddButton("Buy coins", "Store", [this, &panel] {
            panel.Hide();
            // Both the controller and the looked-up product are dereferenced unchecked. This
            // relies on the waits in SetUp and on "coins_1" being among the initialised products.
            shopper.controller->InitiatePurchase(*shopper.controller->WithId("coins_1"));
        });
    }

    // Loads the script into a new runner and alternates one runner update with one engine frame,
    // up to 3000 frames. A finished script gives an empty string, anything else gives the runner's
    // failure text.
    std::string Run(const std::string& script) {
        ScriptRunner runner(*engine);
        Sdk::RegisterCommands(runner);
        runner.LoadText(script);
        for (int frame = 0; frame < 3000 && runner.Update() == ScriptRunner::Status::Running; ++frame) {
            engine->Step(Engine::FrameInterval);
        }
        return runner.CurrentStatus() == ScriptRunner::Status::Finished ? "" : runner.Failure();
    }
    std::string Shot(const std::string& name) { return "\"" + (shots / name).string() + "\""; }

    std::filesystem::path shots;
    Shopper shopper;
    int gap = 100;
    int rewards = 0;
    int hidden = 0;
};

TEST_F(SdkOverlayScriptTest, PanelAdAndPurchaseSheetAnswerTaps) {
    // The ad is closed about one second after it appears, too early for a reward. The second
    // purchase follows "sdk iap cancel", so the same "Buy" tap that succeeded before now ends in
    // OnPurchaseFailed.
    const std::string failure =
        Run("sdk panel show\n"
            "expect text \"Developer options\"\n"
            "tap \"+\"\n"
            "expect text \"Interstitial gap: 200\"\n"
            "screenshot " +
            Shot("sdk_developer_panel.png") +
            "\n"
            "tap \"Show rewarded ad\"\n"
            "expect text \"Simulated Network\"\n"
            "wait 1\n"
            "screenshot " +
            Shot("sdk_rewarded_ad.png") +
            "\n"
            "tap \"Close\"\n"
            "sdk expect ads Hidden\n"
            "expect text \"banner\"\n"
            "screenshot " +
            Shot("sdk_banner.png") +
            "\n"
            "sdk panel show\n"
            "tap \"Buy coins\"\n"
            "expect text \"Pile of coins\"\n"
            "screenshot " +
            Shot("sdk_purchase_sheet.png") +
            "\n"
            "tap \"Buy\"\n"
            "sdk expect store ProcessPurchase\n"
            "sdk iap cancel\n"
            "sdk panel show\n"
            "tap \"Buy coins\"\n"
            "expect text \"Pile of coins\"\n"
            "tap \"Buy\"\n"
            "sdk expect store OnPurchaseFailed\n");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(gap, 200);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0) << "closed before the countdown ended";
    EXPECT_EQ(shopper.bought, std::vector<std::string>{"coins_1"});
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(shopper.failed.size(), 1u) << "the scripted cancel, whatever the tap";
    EXPECT_EQ(shopper.failed[0].second, PurchaseFailureReason::UserCancelled);
    for (const char* name :
         {"sdk_developer_panel.png", "sdk_rewarded_ad.png", "sdk_banner.png", "sdk_purchase_sheet.png"})
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
}

TEST_F(SdkOverlayScriptTest, SheetCancelAndAWatchedAdRewardOnce) {
    // The last command is meant to fail: the ad has been closed by then, so "sdk ads close" finds
    // none. Waiting 5.5 seconds lets the reward be earned before the tap on "Close".
    const std::string failure =
        Run("sdk panel show\n"
            "tap \"Buy coins\"\n"
            "tap \"Cancel\"\n"
            "sdk expect store OnPurchaseFailed\n"
            "sdk panel show\n"
            "tap \"Show rewarded ad\"\n"
            "wait 5.5\n"
            "expect text \"Reward earned\"\n"
            "tap \"Close\"\n"
            "sdk expect ads Hidden\n"
            "sdk ads close\n");
    // Looking for this particular message also shows that the script got as far as its last line,
    // since an earlier failure would carry another text.
    EXPECT_NE(failure.find("no ad was on screen"), std::string::npos) << failure;
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(shopper.bought.empty());
    ASSERT_EQ(shopper.failed.size(), 1u);
    EXPECT_EQ(shopper.failed[0].second, PurchaseFailureReason::UserCancelled);
}

}  // namespace
}  // namespace engine::sdk
