/*
 * Sends game events through the analytics manager and inspects what each receiving service was
 * given. The product analytics service gets parameters as text, the cloud backend gets typed
 * values with some left out, and attribution gets tokens for selected events. The tests shape the
 * input through the player, the record flag and the replaceable functions of the context, then
 * read the recorded requests back. Beyond plain events they cover level milestones, purchases, ad
 * revenue and the start of the game, including how one failing step leaves the others working.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/attribution/Attribution.h"
#include "engine/sdk/purchasing/Product.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Prepares deployment settings with an attribution token for every known key and starts
// attribution, then offers readers that pull requests out of the recorded calls.
class AnalyticsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        DeploymentSettings deployment;
        deployment.attributionAppToken = "apptoken0001";
        // Each token is derived from its key, so an expected value can be written down directly:
        // level_50_completed becomes t_level_50_completed.
        for (const auto& key : DeploymentSettings::AttributionKeys())
            deployment.attributionEvents[key] = "t_" + key;
        Settings().Set(deployment);
        engine->GetSystem<engine::sdk::Attribution>().Start({"apptoken0001"});
    }

    // What the first service and the cloud backend received for the last event of that name.
    json FirstService(const std::string& name) {
        // Stays null when no event of that name was reported, which tests use to tell a missing
        // event from one with parameters. Later matches overwrite earlier ones, so a test that
        // sends the same event repeatedly reads its latest.
        json found;
        for (const auto& call : Calls("product_analytics", "ReportEvent")) {
            if (call["request"]["name"] == name) found = call["request"]["parameters"];
        }
        return found;
    }
    json Backend(const std::string& name) {
        json found;
        for (const auto& call : Calls("analytics", "LogEvent")) {
            if (call["request"]["name"] == name) found = call["request"]["parameters"];
        }
        return found;
    }
    // Tokens come back in call order and accumulate over the whole test, so a caller can cut off
    // those from earlier steps.
    std::vector<std::string> TrackedTokens() {
        std::vector<std::string> tokens;
        for (const auto& call : Calls("attribution", "TrackEvent"))
            tokens.push_back(call["request"]["event"]);
        return tokens;
    }
};

// One call covers the merging rules together: level overrides a default, coin removes one, ratio
// is a float, Spam an integer and reason a text. Keys that are not passed, such as hint, must come
// through from the player's defaults.
TEST_F(AnalyticsTest, CallerParametersMergeIntoTheDefaults) {
    AnalyticsManager::CustomEvent(
        "shuffle", {{"level", 99}, {"coin", nullptr}, {"ratio", 1.5}, {"Spam", 3}, {"reason", "tap"}});

    const json first = FirstService("shuffle");
    EXPECT_EQ(first["level"], "99") << "a caller's level replaces the default";
    EXPECT_FALSE(first.contains("coin")) << "a null removes the default";
    EXPECT_EQ(first["ratio"], "1.5") << "the first service takes every value as text";
    EXPECT_EQ(first["Spam"], "3");
    EXPECT_EQ(first["hint"], "3");
    EXPECT_EQ(first["id"], player.deviceId);
    EXPECT_EQ(first["install_id"], player.installId);
    EXPECT_EQ(first["bb_id"], player.bbId);
    EXPECT_EQ(first["daily"], "-1");

    const json backend = Backend("shuffle");
    EXPECT_EQ(backend["level"], 99);
    EXPECT_FALSE(backend.contains("coin"));
    EXPECT_FALSE(backend.contains("ratio")) << "floats are dropped for the backend";
    EXPECT_EQ(backend["Spam"], 3) << "integers stay integers";
    EXPECT_EQ(backend["hint"], 3);
    EXPECT_EQ(backend["reason"], "tap");
    // These defaults go to the first service but are held back from the backend.
    for (const char* key : {"install_id", "bb_id", "lang"}) EXPECT_FALSE(backend.contains(key)) << key;
}

TEST_F(AnalyticsTest, WithoutARecordTheRecordsPropertiesAreLeftOut) {
    hasRecord = false;
    // Answers B for Variant and words_v2 for any other name, so the two experiment properties can
    // be told apart below.
    Context().experiment = [](const std::string& name) { return name == "Variant" ? "B" : "words_v2"; };
    AnalyticsManager::CustomEvent("level_started");

    const json first = FirstService("level_started");
    // All of these come from the player's record and must be absent, not sent as empty or zero
    // values. Properties with another origin, such as variant, lang and version, must still be
    // there.
    for (const char* key : {"level", "coin", "pass", "hint", "connect", "days", "id", "install_id", "bb_id"})
        EXPECT_FALSE(first.contains(key)) << key;
    EXPECT_EQ(first["variant"], "B");
    EXPECT_EQ(first["test_name"], "words_v2");
    EXPECT_TRUE(first.contains("lang"));
    EXPECT_TRUE(first.contains("version"));
    EXPECT_FALSE(Backend("level_started").contains("level"));
}

// The date is written without leading zeros, so 5 March 2025 becomes 2025/3/5. With no date
// selected the property is still sent, as -1, and both services get the same text.
TEST_F(AnalyticsTest, DailyNamesThePlayedPuzzlesDate) {
    struct Row {
        const char* name;
        std::optional<engine::DateTime> selected;
        const char* daily;
    };
    const Row rows[] = {
        {"numbered level", std::nullopt, "-1"},
        {"5 March 2025", engine::DateTime(2025, 3, 5), "2025/3/5"},
        {"31 December 2024", engine::DateTime(2024, 12, 31), "2024/12/31"},
    };
    for (const Row& row : rows) {
        Context().selectedDate = [&row] { return row.selected; };
        AnalyticsManager::CustomEvent("show_wrong_word");
        EXPECT_EQ(FirstService("show_wrong_word")["daily"], row.daily) << row.name;
        EXPECT_EQ(Backend("show_wrong_word")["daily"], row.daily) << row.name;
    }
}

// A token goes out only when the level is a milestone and the puzzle is not a daily one. The
// backend event goes out in every row, whether or not a token does.
TEST_F(AnalyticsTest, MilestonesGoOutForNumberedLevelsOnTheList) {
    struct Row {
        const char* name;
        int level;
        bool daily;
        std::vector<std::string> tokens;
    };
    const Row rows[] = {
        {"level 50", 50, false, {"t_level_50_completed"}},
        {"level 51 is no milestone", 51, false, {}},
        {"a daily at level 50", 50, true, {}},
        {"level 500", 500, false, {"t_level_500_completed"}},
    };
    for (const Row& row : rows) {
        // Remembers how many tokens earlier rows left behind. At the level 500 row there is
        // already one from level 50, so the comparison starts at index 1 and sees just the new
        // token.
        const std::size_t before = TrackedTokens().size();
        player.level = row.level;
        AnalyticsManager::OnLevelCompleted({{"mistake_remaining", 2}}, row.daily);
        const auto tokens = TrackedTokens();
        EXPECT_EQ(std::vector<std::string>(tokens.begin() + before, tokens.end()), row.tokens) << row.name;
        EXPECT_EQ(Backend("level_completed")["mistake_remaining"], 2) << row.name;
    }
}

TEST_F(AnalyticsTest, AnUnreadableReceiptStillReachesEveryServiceAndTheGrant) {
    engine::sdk::Product product;
    product.definition.id = "no_ads";
    product.metadata.localizedPrice = 2.99;
    product.metadata.isoCurrencyCode = "EUR";
    product.metadata.localizedDescription = "No more ads";
    // Deliberately broken JSON, so parsing fails and the purchase has to be reported without the
    // receipt's fields.
    product.receipt = "{not a receipt";
    product.transactionID = "tx-1";

    bool granted = false;
    AnalyticsManager::OnPurchaseCompleted(product, {{"place", "Menu"}, {"product", "no_ads"}});
    // Reached only if no exception escaped from the reporting call, which is how the test stands
    // in for the grant that follows a purchase.
    granted = true;

    EXPECT_TRUE(granted);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "receipt is unreadable"));
    const json validation = Last("product_analytics", "ValidatePurchase");
    EXPECT_EQ(validation["store"], "Google Play Store");
    EXPECT_EQ(validation["receipt"], "") << "unreadable means empty fields";
    // The price passes through a float on its way here, so it arrives as about 2.9900000095 and
    // would not equal the double 2.99. The text sent to the first service is still the short 2.99.
    EXPECT_EQ(validation["amount"].get<double>(), static_cast<double>(2.99f));
    const json first = FirstService("purchase_completed");
    EXPECT_EQ(first["place"], "Menu");
    EXPECT_EQ(first["amount"], "2.99");
    EXPECT_EQ(first["transaction"], "tx-1");
    const json backend = Backend("purchase_completed");
    EXPECT_EQ(backend["currency"], "EUR");
    EXPECT_FALSE(backend.contains("amount")) << "a float, so dropped";
    const json revenue = Last("attribution", "TrackEvent");
    EXPECT_EQ(revenue["event"], "t_no_ads");
    EXPECT_EQ(revenue["revenue"]["currency"], "EUR");
    // The revenue event carries the device id, so attribution can be matched to the same player as
    // the other services.
    EXPECT_EQ(revenue["callbackParameters"]["user_id"], player.deviceId);
}

TEST_F(AnalyticsTest, AFailingServiceStopsNeitherTheOthersNorTheCaller) {
    engine::sdk::Product product;
    product.definition.id = "coins_500";
    // The receipt is nested: Payload is itself a JSON text holding a json text and a signature, so
    // reading the signature needs a second parse. The doubled escaping belongs to that inner
    // level.
    product.receipt =
        R"({"Store":"GooglePlay","TransactionID":"tx","Payload":"{\"json\":\"{}\",\"signature\":\"sig\"}"})";
    // The exception is thrown while the product's token is looked up, before there is anything to
    // track. Attribution therefore records no event, while the other services must still receive
    // the purchase.
    Context().productAttributionToken = [](const std::string&) -> std::optional<std::string> {
        throw std::runtime_error("products are not parsed");
    };
    AnalyticsManager::OnPurchaseCompleted(product, {{"place", "Store"}});

    EXPECT_TRUE(Logged(engine::LogType::Warning, "Attribution revenue failed: products are not parsed"));
    EXPECT_EQ(Last("product_analytics", "ValidatePurchase")["signature"], "***") << "read, and masked";
    EXPECT_FALSE(FirstService("purchase_completed").is_null());
    EXPECT_FALSE(Backend("purchase_completed").is_null());
    EXPECT_TRUE(Calls("attribution", "TrackEvent").empty());
}

TEST_F(AnalyticsTest, AdRevenueIsAttachedOnceAtInitAndFansOut) {
    // Starts from the current settings so that the attribution tokens prepared during set-up
    // survive the change.
    DeploymentSettings deployment = Settings().Get();
    deployment.interstitialUnit = "inter1";
    Settings().Set(deployment);
    auto* object = engine::GameObject::Create("Services");
    object->AddComponent<AnalyticsManager>();
    auto* ads = object->AddComponent<ApplovinManager>();
    AnalyticsManager::Init();
    // The second call checks that initialising again adds no second handler; otherwise a single
    // payment would be reported twice below.
    AnalyticsManager::Init();
    Context().cloudInitialized = [] { return true; };

    AdvertisementInfo info;
    // The same id as the interstitial unit in the settings, which is what lets the payment be
    // reported as an interstitial.
    info.adUnitIdentifier = "inter1";
    info.adFormat = "INTER";
    info.networkName = "Simulated Network";
    info.placement = "level_end";
    info.revenue = 0.012;
    ads->AdRevenuePaidEvent.Raise(info);

    const auto revenues = Calls("product_analytics", "ReportAdRevenue");
    ASSERT_EQ(revenues.size(), 1u) << "one handler, however often Init runs";
    EXPECT_EQ(revenues[0]["request"]["adType"], "interstitial");
    const json first = FirstService("ad_impression");
    EXPECT_EQ(first["ad_platform"], "AppLovin");
    // The first service gets the revenue as text, whereas the backend check further down expects a
    // number.
    EXPECT_EQ(first["value"], "0.012");
    EXPECT_EQ(TrackedTokens(), std::vector<std::string>{"t_ad_impression"});
    const json backend = Backend("ad_impression");
    EXPECT_DOUBLE_EQ(backend["value"].get<double>(), 0.012) << "sent as a double, without the conversion";
    EXPECT_EQ(backend["ad_placement"], "level_end");
    EXPECT_EQ(backend["currency"], "USD");
    // Unlike ordinary events, the backend's ad event does not have the player's properties merged
    // in.
    EXPECT_FALSE(backend.contains("level")) << "no default properties";

    Context().cloudInitialized = [] { return false; };
    ads->AdRevenuePaidEvent.Raise(info);
    // The count covers the whole test: the first payment made one call, and the second must leave
    // it at one because the backend now reports that it has not started.
    EXPECT_EQ(Calls("analytics", "LogEvent").size(), 1u) << "skipped until the backend has started";
}

TEST_F(AnalyticsTest, GameStartedSetsTheBackendsUserAndExperiment) {
    // Variant gives A and any other name gives t1, so the two user properties carry different
    // values.
    Context().experiment = [](const std::string& name) { return name == "Variant" ? "A" : "t1"; };
    AnalyticsManager::OnGameStarted();
    EXPECT_FALSE(FirstService("game_started").is_null());
    EXPECT_EQ(Last("analytics", "SetUserId")["id"], player.deviceId);
    const auto properties = Calls("analytics", "SetUserProperty");
    // The count is asserted first because the checks below index into the list. They also fix the
    // order: the variant's value comes first, test_name second.
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0]["request"]["value"], "A");
    EXPECT_EQ(properties[1]["request"]["name"], "test_name");
    EXPECT_EQ(Backend("game_started")["variant"], "A");
}

}  // namespace
}  // namespace game::testing
