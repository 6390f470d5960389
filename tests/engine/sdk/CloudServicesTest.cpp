/*
 * Drives the cloud, attribution, ad and store systems through the fixture's engine and checks what
 * they answer. A test takes a system from the engine, configures or starts it, then steps frames
 * or seconds so that pending answers reach its callbacks. Outcomes are read from those callbacks,
 * from the calls kept by the Recorder, and from the raw jsonl text a service leaves under the sdk
 * folder. Settings are changed before Configure, and subscriptions are made before the step that
 * should raise the event.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdkFixture.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/analytics/ImpressionAnalytics.h"
#include "engine/sdk/analytics/ProductAnalytics.h"
#include "engine/sdk/attribution/Attribution.h"
#include "engine/sdk/cloud/CloudAnalytics.h"
#include "engine/sdk/cloud/CloudApp.h"
#include "engine/sdk/cloud/CloudMessaging.h"
#include "engine/sdk/cloud/CrashReporter.h"
#include "engine/sdk/purchasing/SimulatedStore.h"

namespace engine::sdk {
namespace {

class CloudServicesTest : public testing::SdkFixture {
protected:
    // Reads the whole file as raw text, so a search covers field names and values alike; a file
    // that cannot be opened gives an empty string.
    std::string FileText(const std::string& service) {
        std::ifstream in(data->path / "sdk" / (service + ".jsonl"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(CloudServicesTest, DependencyCheckPassesUnlessSetToFail) {
    // The loop variable is a std::string, so each literal is converted and can be tested with
    // empty(). The first pass expects available to be true with no reason, the second false with
    // the same text handed back.
    for (const std::string reason : {"", "play services are missing"}) {
        Restart();
        settings.dependencies = reason;
        engine->GetSystem<CloudApp>().Configure(settings);
        std::optional<DependencyStatus> status;
        engine->GetSystem<CloudApp>().CheckDependencies([&](const DependencyStatus& s) { status = s; });
        // The answer must wait for the next engine step, so the callback has not run yet when
        // CheckDependencies returns.
        EXPECT_FALSE(status.has_value());
        engine->StepFrames(1);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->available, reason.empty());
        EXPECT_EQ(status->reason, reason);
    }
}

TEST_F(CloudServicesTest, AnalyticsKeepsParameterTypesAndDropsBadNames) {
    auto& analytics = engine->GetSystem<CloudAnalytics>();
    // Each parameter has a different C++ type, and the recorded JSON must keep it: 12 stays an
    // integer, "daily" a string and 41.5 a float.
    analytics.LogEvent("level_completed",
                       {{"level", std::int64_t{12}}, {"mode", std::string("daily")}, {"time", 41.5}});
    // A space and an exclamation mark make the event name invalid, so the whole event is dropped
    // and counted. In the next call just the parameter "1bad" is bad: the event is kept with ok =
    // 2 and the count is not raised. Three calls thus leave two recorded events and a DroppedCount
    // of 1.
    analytics.LogEvent("level completed!");
    analytics.LogEvent("level_started", {{"1bad", std::int64_t{1}}, {"ok", std::int64_t{2}}});
    analytics.SetUserId("user-1");
    analytics.SetUserProperty("theme", "dark");
    const auto events = Recorder().Calls("analytics", "LogEvent");
    ASSERT_EQ(events.size(), 2u);
    const auto& params = events[0]["request"]["parameters"];
    EXPECT_TRUE(params["level"].is_number_integer());
    EXPECT_TRUE(params["mode"].is_string());
    EXPECT_TRUE(params["time"].is_number_float());
    EXPECT_EQ(events[1]["request"]["parameters"], (nlohmann::json{{"ok", 2}}));
    EXPECT_EQ(analytics.DroppedCount(), 1);
    EXPECT_EQ(Recorder().Calls("analytics", "SetUserProperty").size(), 1u);
}

TEST_F(CloudServicesTest, CrashReportsCarryBreadcrumbsAndOnlyUncaughtOnesAreFatal) {
    auto& crashes = engine->GetSystem<CrashReporter>();
    crashes.Log("opened store");
    // A report takes the breadcrumbs logged so far with it: this one carries "opened store", and
    // the next one, with no Log call in between, has an empty log.
    crashes.RecordException("bad price", "at Store");
    crashes.ReportUncaught("null level", "at Level");
    // The flag applies from here on. The uncaught report made before it stays non-fatal even
    // though Reports() is read afterwards, so of two identical ReportUncaught calls one is fatal.
    crashes.SetReportUncaughtAsFatal(true);
    crashes.Log("opened level");
    crashes.ReportUncaught("null level", "at Level");
    ASSERT_EQ(crashes.Reports().size(), 3u);
    EXPECT_FALSE(crashes.Reports()[0].fatal);
    EXPECT_EQ(crashes.Reports()[0].log, std::vector<std::string>{"opened store"});
    EXPECT_FALSE(crashes.Reports()[1].fatal) << "uncaught is fatal only when asked";
    EXPECT_TRUE(crashes.Reports()[1].log.empty());
    EXPECT_TRUE(crashes.Reports()[2].fatal);
    EXPECT_EQ(Recorder().Calls("crashes", "FatalException").size(), 1u);
}

TEST_F(CloudServicesTest, PushTokenIsNeverWrittenInTheClear) {
    auto& messaging = engine->GetSystem<CloudMessaging>();
    messaging.Configure(settings);
    std::string token;
    std::vector<PushMessage> messages;
    // Both subscriptions come before Start, so the token event cannot be missed.
    messaging.TokenReceived.Subscribe([&](const std::string& t) { token = t; });
    messaging.MessageReceived.Subscribe([&](const PushMessage& m) { messages.push_back(m); });
    messaging.Start();
    engine->StepSeconds(1);
    // The length is asserted before the searches below, because find with an empty token would
    // match at position 0 of any text.
    ASSERT_EQ(token.size(), 64u);
    // Deliver queues the message; subscribers see it on the next frame, which is why the list is
    // still empty on the following line.
    messaging.Deliver({"sender-1", "", {{"kind", "event"}}});
    EXPECT_TRUE(messages.empty());
    engine->StepFrames(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].data.at("kind"), "event");
    EXPECT_EQ(FileText("messaging").find(token), std::string::npos);
    // The captured log lines are searched as well as the file, since a token could leak through
    // either.
    for (const auto& line : logs) EXPECT_EQ(line.message.find(token), std::string::npos);
}

TEST_F(CloudServicesTest, AttributionStartsOnceAndTracksRevenueEvents) {
    auto& attribution = engine->GetSystem<Attribution>();
    AttributionEvent early;
    early.eventToken = "early1";
    // Events tracked before Start are dropped, not queued for later, so "early1" must be missing
    // from the recorded calls.
    attribution.TrackEvent(early);
    int changed = 0;
    attribution.AttributionChanged.Subscribe([&](const AttributionInfo& info) {
        ++changed;
        EXPECT_EQ(info.network, "Organic");
    });
    attribution.Start({"app-token-secret", AttributionEnvironment::Production, true});
    // A repeated Start has no further effect: AttributionChanged is still raised once, and changed
    // ends at 1 rather than 2.
    attribution.Start({"app-token-secret", AttributionEnvironment::Production, true});
    attribution.TrackEvent(
        {"purch1", AttributionRevenue{1.99, "USD"}, "SIM.1", "coins_1", {{"user_id", "u1"}}});
    engine->StepSeconds(2);
    EXPECT_EQ(changed, 1);
    const auto events = Recorder().Calls("attribution", "TrackEvent");
    ASSERT_EQ(events.size(), 1u) << "the event before Start was dropped";
    EXPECT_EQ(events[0]["request"]["event"], "purch1");
    EXPECT_DOUBLE_EQ(events[0]["request"]["revenue"]["amount"].get<double>(), 1.99);
    EXPECT_EQ(events[0]["request"]["callbackParameters"]["user_id"], "u1");
    // The app token is passed to Start, yet must not show up in the text the service writes.
    EXPECT_EQ(FileText("attribution").find("app-token-secret"), std::string::npos);
}

// Store listener that keeps what the test needs from the callbacks: a non-owning pointer to the
// controller, null until initialisation succeeds, and a copy of the latest receipt. Returning
// Complete ends the purchase within the callback, so no later confirmation is needed.
struct Buyer : IStoreListener {
    void OnInitialized(IStoreController& c, IExtensionProvider&) override { controller = &c; }
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override {}
    ProcessingResult ProcessPurchase(Product& p) override {
        receipt = p.receipt;
        return ProcessingResult::Complete;
    }
    void OnPurchaseFailed(Product&, PurchaseFailureReason, const std::string&) override {}
    IStoreController* controller = nullptr;
    std::string receipt;
};

TEST_F(CloudServicesTest, PurchaseValidationChecksTheStoresSignature) {
    auto& store = engine->GetSystem<SimulatedStore>();
    // With no latency, two frames are enough for the initialisation and two more for the purchase;
    // it has to be set before Configure passes the settings on.
    settings.iap.latency = 0;
    store.Configure(settings);
    Buyer buyer;
    store.Initialize(buyer, {{"coins_1", "", ProductType::Consumable}});
    engine->StepFrames(2);
    ASSERT_NE(buyer.controller, nullptr);
    buyer.controller->InitiatePurchase(*buyer.controller->WithId("coins_1"));
    engine->StepFrames(2);
    ASSERT_FALSE(buyer.receipt.empty());
    // The receipt is JSON inside JSON: its Payload member is a string that must be parsed again to
    // reach the purchase text and its signature.
    const auto payload =
        nlohmann::json::parse(nlohmann::json::parse(buyer.receipt)["Payload"].get<std::string>());
    const std::string json = payload["json"], signature = payload["signature"];

    auto& analytics = engine->GetSystem<ProductAnalytics>();
    analytics.Initialize("api-key");
    std::vector<bool> results;
    // The untouched pair must pass. One added space changes the signed text and "00" replaces the
    // signature, so both of those must fail, which gives true, false, false in call order.
    for (const auto& [j, s] :
         {std::pair(json, signature), std::pair(json + " ", signature), std::pair(json, std::string("00"))}) {
        analytics.ValidatePurchase({"GooglePlay", "USD", 0.99, "coins_1", "coins", j, s},
                                   [&](bool valid, const std::string&) { results.push_back(valid); });
    }
    engine->StepFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(FileText("product_analytics").find(signature), std::string::npos);
}

TEST_F(CloudServicesTest, ImpressionAnalyticsHooksAdRevenue) {
    auto& ads = engine->GetSystem<AdMediation>();
    settings.ads.latency = 0;
    // The ad plays for a set time, and the two seconds stepped after ShowInterstitial outlast it.
    settings.ads.duration = 1;
    ads.Configure(settings);
    ads.Initialize(nullptr);
    auto& impressions = engine->GetSystem<ImpressionAnalytics>();
    impressions.Initialize("app-key");
    // A second Initialize must not hook the ad revenue again, or one shown ad would count as two
    // impressions.
    impressions.Initialize("app-key");
    engine->StepFrames(1);
    ads.LoadInterstitial("i");
    engine->StepFrames(1);
    ads.ShowInterstitial("i", "level_end");
    // This explicit report and the ad shown above must together give a single AdImpression.
    impressions.ReportShowAd("interstitial", "Simulated Network", "level_end");
    engine->StepSeconds(2);
    EXPECT_EQ(impressions.ImpressionCount(), 1) << "hooked once, however often initialised";
    const auto recorded = Recorder().Calls("impression_analytics", "AdImpression");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["request"]["placement"], "level_end");
}

}  // namespace
}  // namespace engine::sdk
