/*
 * Plays the game's side of the simulated store and checks which callbacks arrive, in what order
 * and after how much simulated time. A listener logs the callbacks, and the fixture helpers
 * configure the store, wait for its answer and buy. Restarting the engine over the same data
 * folder stands for closing and reopening the game, which shows what the store keeps on disk.
 * Configure comes before Initialize, and products can be looked up through the controller only
 * once OnInitialized has delivered it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "SdkFixture.h"
#include "engine/sdk/purchasing/SimulatedStore.h"

namespace engine::sdk {
namespace {

// Records what the store told the game, in order.
struct Listener : IStoreListener {
    void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
        controller = &c;
        extensions = &e;
        events.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        initFailure = reason;
        events.push_back("initfailed");
    }
    ProcessingResult ProcessPurchase(Product& product) override {
        // Copies the strings at the moment of the call, so they can still be compared after the
        // product changes or the engine is replaced.
        processed.push_back({product.definition.id, product.transactionID, product.receipt});
        events.push_back("process:" + product.definition.id);
        // The returned value decides the purchase's fate: Complete ends it, while Pending makes it
        // come back on later starts until it is confirmed.
        return answer;
    }
    void OnPurchaseFailed(Product& product, PurchaseFailureReason reason, const std::string&) override {
        failures.push_back({product.definition.id, reason});
        events.push_back("failed:" + product.definition.id);
    }

    struct Processed {
        std::string id, transaction, receipt;
    };
    // Null until the store has initialised, which is the sign Start looks for.
    IStoreController* controller = nullptr;
    IExtensionProvider* extensions = nullptr;
    // Empty while no failure was reported, so it can be compared directly with a row's optional
    // reason.
    std::optional<InitializationFailureReason> initFailure;
    std::vector<Processed> processed;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // One list for all kinds of callback, so a test can check their order across kinds.
    std::vector<std::string> events;
    // Set this to Pending before Start, because an unfinished purchase may be delivered soon after
    // initialisation.
    ProcessingResult answer = ProcessingResult::Complete;
};

class SimulatedStoreTest : public testing::SdkFixture {
protected:
    // The waits in the tests are built on these two times: 0.3 s covers initialisation, 0.5 s
    // covers a purchase but not a deferred approval, and 2 s covers both.
    void SetUp() override {
        SdkFixture::SetUp();
        settings.iap.latency = 0.2;
        settings.iap.deferSeconds = 1.0;
    }

    SimulatedStore& Store() { return engine->GetSystem<SimulatedStore>(); }

    // One product of each type, because ownership after a restart depends on the type. "vip" alone
    // has a store id that differs from its own id.
    const std::vector<ProductDefinition> products = {
        {"coins_1", "", ProductType::Consumable},
        {"no_ads", "", ProductType::NonConsumable},
        {"vip", "vip.monthly", ProductType::Subscription},
    };

    // Configures and initialises the store on the current engine; true once OnInitialized came.
    bool Start(Listener& listener) {
        Store().Configure(settings);
        Store().Initialize(listener, products);
        // Longer than the 0.2 s latency. The listener must be a new one: a controller left from an
        // earlier start would make the result true at once.
        engine->StepSeconds(0.3);
        return listener.controller != nullptr;
    }

    // Dereferences without a check, so it needs an initialised listener and an id from `products`.
    Product& P(Listener& l, std::string_view id) { return *l.controller->WithId(id); }

    // Steps the engine after the request, since the answer comes in a later frame. Pass a longer
    // time when the outcome takes more than the latency.
    void Buy(Listener& l, std::string_view id, double seconds = 0.5) {
        l.controller->InitiatePurchase(P(l, id));
        engine->StepSeconds(seconds);
    }
};

TEST_F(SimulatedStoreTest, EachOutcomeAnswersOnce) {
    struct Row {
        const char* name;
        PurchaseOutcome outcome;
        double wait;
        std::size_t processed;
        std::optional<PurchaseFailureReason> failure;
        int deferredCalls;
        bool stillOpen;
    };
    // The two deferred rows differ only in waiting time. At 0.5 s the deferral has been announced
    // but the 1 s approval is still ahead, so the purchase is open; at 2 s it has been processed
    // and closed.
    const Row rows[] = {
        {"approve", PurchaseOutcome::Approve, 1, 1, std::nullopt, 0, false},
        {"cancel", PurchaseOutcome::Cancel, 1, 0, PurchaseFailureReason::UserCancelled, 0, false},
        {"fail", PurchaseOutcome::Fail, 1, 0, PurchaseFailureReason::PaymentDeclined, 0, false},
        {"defer, before approval", PurchaseOutcome::Defer, 0.5, 0, std::nullopt, 1, true},
        {"defer, approved later", PurchaseOutcome::Defer, 2, 1, std::nullopt, 1, false},
        {"no answer", PurchaseOutcome::NoAnswer, 5, 0, std::nullopt, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The data folder is shared by the rows, so the counts also show that nothing from an
        // earlier row is delivered again.
        Restart();
        Listener listener;
        ASSERT_TRUE(Start(listener));
        int deferred = 0;
        listener.extensions->Apple().RegisterPurchaseDeferredListener([&](Product& p) {
            EXPECT_EQ(p.definition.id, "coins_1");
            ++deferred;
        });
        // Must come before InitiatePurchase, as it sets the outcome of the next purchase.
        Store().ScriptNextPurchase(row.outcome);
        listener.controller->InitiatePurchase(P(listener, "coins_1"));
        // The single event is "initialized"; an answer given inside the call would make it two.
        EXPECT_TRUE(listener.events.size() == 1) << "nothing answers inside the call";
        engine->StepSeconds(row.wait);
        EXPECT_EQ(listener.processed.size(), row.processed);
        EXPECT_EQ(listener.failures.size(), row.failure ? 1u : 0u);
        // The size check above does not stop the test, so the list is tested again before element
        // 0 is read.
        if (row.failure && !listener.failures.empty()) {
            EXPECT_EQ(listener.failures[0].second, *row.failure);
        }
        EXPECT_EQ(deferred, row.deferredCalls);
        EXPECT_EQ(Store().PurchaseOpen(), row.stillOpen);
        if (row.processed) {
            // Even a consumable shows its receipt in the run that bought it; after a restart it no
            // longer does, as the restore test checks.
            EXPECT_TRUE(P(listener, "coins_1").hasReceipt);
            EXPECT_EQ(P(listener, "coins_1").transactionID, listener.processed[0].transaction);
        }
    }
}

TEST_F(SimulatedStoreTest, RequestsThatCannotStartFailOnTheNextFrame) {
    Listener listener;
    Store().Configure(settings);
    // Has the id of a real product but is a separate object, and is marked as available so that a
    // refusal cannot come from that flag.
    Product stray;
    stray.definition = {"coins_1", "coins_1", ProductType::Consumable};
    stray.availableToPurchase = true;
    Store().Initialize(listener, products);
    // One frame is far less than the 0.2 s latency, so this request reaches a store that has not
    // answered yet.
    Store().InitiatePurchase(stray);
    engine->StepFrames(1);
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].second, PurchaseFailureReason::PurchasingUnavailable)
        << "before initialisation";

    engine->StepSeconds(0.3);
    ASSERT_NE(listener.controller, nullptr);
    // Three requests before one frame: the stray product is refused, "coins_1" opens a purchase,
    // and "no_ads" is refused because that purchase is open. The failures go from one to three.
    Store().InitiatePurchase(stray);
    listener.controller->InitiatePurchase(P(listener, "coins_1"));
    listener.controller->InitiatePurchase(P(listener, "no_ads"));
    engine->StepFrames(1);
    ASSERT_EQ(listener.failures.size(), 3u);
    EXPECT_EQ(listener.failures[1].second, PurchaseFailureReason::ProductUnavailable)
        << "not the store's product";
    EXPECT_EQ(listener.failures[2],
              std::pair(std::string("no_ads"), PurchaseFailureReason::ExistingPurchasePending));
    // The refused requests must not disturb the open purchase, which is processed while the
    // failure count stays at three.
    engine->StepSeconds(0.5);
    ASSERT_EQ(listener.processed.size(), 1u) << "the open purchase still completes";
    EXPECT_EQ(listener.processed[0].id, "coins_1");
    EXPECT_EQ(listener.failures.size(), 3u);
}

TEST_F(SimulatedStoreTest, PendingPurchaseComesBackAfterEachRestartUntilConfirmed) {
    // Kept outside the block so the later runs can compare their delivery with the first one.
    std::string transaction;
    {
        Listener listener;
        listener.answer = ProcessingResult::Pending;
        ASSERT_TRUE(Start(listener));
        Buy(listener, "coins_1");
        ASSERT_EQ(listener.processed.size(), 1u);
        transaction = listener.processed[0].transaction;
    }
    // Two runs, because being delivered again must not count as a confirmation: the purchase has
    // to return the second time as well, with the same transaction id.
    for (int run = 0; run < 2; ++run) {
        Restart();
        Listener listener;
        listener.answer = ProcessingResult::Pending;
        ASSERT_TRUE(Start(listener));
        // Delivery follows initialisation, so a couple of extra frames are allowed for it.
        engine->StepFrames(2);
        ASSERT_EQ(listener.processed.size(), 1u) << "run " << run;
        EXPECT_EQ(listener.processed[0].transaction, transaction);
        EXPECT_EQ(listener.events[0], "initialized") << "delivered after OnInitialized";
    }
    {
        Listener listener;
        Restart();
        listener.answer = ProcessingResult::Pending;
        ASSERT_TRUE(Start(listener));
        engine->StepFrames(2);
        // The purchase was answered with Pending in this run too, so this call alone is what ends
        // it.
        listener.controller->ConfirmPendingPurchase(P(listener, "coins_1"));
    }
    Restart();
    // This listener would record a delivery like any other, so an empty list after the extra
    // frames means there was none.
    Listener listener;
    ASSERT_TRUE(Start(listener));
    engine->StepFrames(5);
    EXPECT_TRUE(listener.processed.empty()) << "a confirmed purchase is not delivered again";
}

TEST_F(SimulatedStoreTest, InterruptedPurchaseIsDeliveredAtTheNextInitialize) {
    {
        Listener listener;
        ASSERT_TRUE(Start(listener));
        // An interrupted purchase reports neither success nor failure in its own run; the next
        // start must deliver it.
        Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
        Buy(listener, "coins_1");
        EXPECT_TRUE(listener.processed.empty());
        EXPECT_TRUE(listener.failures.empty());
    }
    Restart();
    Listener listener;
    ASSERT_TRUE(Start(listener));
    engine->StepFrames(2);
    ASSERT_EQ(listener.processed.size(), 1u);
    EXPECT_EQ(listener.processed[0].id, "coins_1");
}

TEST_F(SimulatedStoreTest, DuplicateDeliveryRepeatsTheSameTransaction) {
    Listener listener;
    ASSERT_TRUE(Start(listener));
    Store().ScriptNextPurchase(PurchaseOutcome::Duplicate);
    Buy(listener, "coins_1");
    ASSERT_EQ(listener.processed.size(), 2u);
    // The shared transaction id is what lets a game recognise the second delivery and grant the
    // goods once.
    EXPECT_EQ(listener.processed[0].transaction, listener.processed[1].transaction);
    EXPECT_TRUE(listener.failures.empty());
}

TEST_F(SimulatedStoreTest, ReceiptsVerifyAndTamperedOnesDoNot) {
    Listener listener;
    ASSERT_TRUE(Start(listener));
    Buy(listener, "no_ads");
    ASSERT_EQ(listener.processed.size(), 1u);
    const std::string receipt = listener.processed[0].receipt;
    ASSERT_TRUE(Store().Verify(receipt));

    // A receipt is JSON nested in strings: the outer object holds "Payload" as text, and that
    // holds "json" as text, so three parses are needed to reach the product id.
    const auto outer = nlohmann::json::parse(receipt);
    EXPECT_EQ(outer["Store"], "GooglePlay");
    EXPECT_EQ(outer["TransactionID"], listener.processed[0].transaction);
    const auto payload = nlohmann::json::parse(outer["Payload"].get<std::string>());
    const auto purchase = nlohmann::json::parse(payload["json"].get<std::string>());
    EXPECT_EQ(purchase["productId"], "no_ads");

    // Copies all three layers, lets the row change one of them, then writes them back from the
    // innermost outwards, as each is a string inside the next. A change made directly to
    // `p["json"]` is kept and not overwritten from `j`.
    auto rewrite = [&](auto change) {
        auto o = outer;
        auto p = payload;
        auto j = purchase;
        change(o, p, j);
        if (p["json"] == payload["json"]) p["json"] = j.dump();
        o["Payload"] = p.dump();
        return o.dump();
    };
    struct Row {
        const char* name;
        std::string receipt;
    };
    const Row rows[] = {
        {"another product", rewrite([](auto&, auto&, auto& j) { j["productId"] = "coins_1000"; })},
        {"signature changed", rewrite([](auto&, auto& p, auto&) {
             std::string s = p["signature"];
             // Picks a letter that differs from the present one, so the signature changes whatever
             // it starts with: 'a' becomes 'b' and anything else becomes 'a'.
             s[0] = s[0] == 'a' ? 'b' : 'a';
             p["signature"] = s;
         })},
        {"transaction id swapped", rewrite([](auto& o, auto&, auto&) { o["TransactionID"] = "SIM.other"; })},
        {"no payload", R"({"Store":"GooglePlay","TransactionID":"x"})"},
        {"not JSON", "receipt"},
    };
    for (const Row& row : rows) EXPECT_FALSE(Store().Verify(row.receipt)) << row.name;

    // Another install has another key.
    engine::testing::TempDir other("sdk-other");
    Restart();
    settings.dataDir = other.path;
    Store().Configure(settings);
    // Nothing verifies before Initialize, so without this call the check below would pass for the
    // wrong reason.
    Store().Initialize(listener, products);
    EXPECT_FALSE(Store().Verify(receipt));
}

TEST_F(SimulatedStoreTest, TheLedgerAndKeyAreMadeAtTheFirstPurchaseAndKeepWorkingAcrossRuns) {
    const auto ledger = data->path / "sdk" / "store.db";
    const auto key = data->path / "sdk" / "store.key";
    std::string receipt;
    {
        Listener listener;
        Store().Configure(settings);
        Store().Initialize(listener, products);
        // A single frame is shorter than the latency, so this looks at the disk between the
        // Initialize call and the store's answer.
        engine->StepFrames(1);
        EXPECT_FALSE(std::filesystem::exists(ledger)) << "nothing read the ledger before the store answered";
        EXPECT_FALSE(std::filesystem::exists(key));
        engine->StepSeconds(0.3);
        ASSERT_TRUE(listener.controller);
        EXPECT_FALSE(std::filesystem::exists(ledger)) << "a new install has nothing to read";
        EXPECT_FALSE(std::filesystem::exists(key)) << "no receipt was made or checked";
        // Neither file existed just before this purchase and both exist after it, which pins their
        // creation to it.
        Buy(listener, "no_ads");
        ASSERT_EQ(listener.processed.size(), 1u);
        receipt = listener.processed[0].receipt;
        EXPECT_TRUE(std::filesystem::exists(ledger));
        EXPECT_TRUE(std::filesystem::exists(key));
    }
    Restart();
    // The same receipt is tried before and after Initialize with no frame in between, so the
    // difference comes from that call and not from elapsed time.
    EXPECT_FALSE(Store().Verify(receipt)) << "before Initialize nothing verifies";
    Store().Configure(settings);
    Listener listener;
    Store().Initialize(listener, products);
    EXPECT_TRUE(Store().Verify(receipt)) << "the saved key verifies before the store answers";
    engine->StepSeconds(0.3);
    ASSERT_TRUE(listener.controller);
    EXPECT_TRUE(P(listener, "no_ads").hasReceipt) << "the owned product comes back from the ledger";
}

TEST_F(SimulatedStoreTest, RestoreBringsBackOwnedProductsBeforeItsCallback) {
    {
        Listener listener;
        ASSERT_TRUE(Start(listener));
        // One of each type is bought and completed; after the restart only the non-consumable and
        // the subscription count as owned.
        Buy(listener, "coins_1");
        Buy(listener, "no_ads");
        Buy(listener, "vip");
        ASSERT_EQ(listener.processed.size(), 3u);
    }
    Restart();
    Listener listener;
    ASSERT_TRUE(Start(listener));
    EXPECT_TRUE(P(listener, "no_ads").hasReceipt) << "owned products carry their receipt from the start";
    EXPECT_FALSE(P(listener, "coins_1").hasReceipt);
    std::vector<std::string> seen;
    listener.extensions->Apple().RestoreTransactions([&](bool ok, const std::string& message) {
        // Copies the events inside the callback, so `seen` holds just what came before it. Events
        // arriving later would be absent and fail the comparison.
        seen = listener.events;
        EXPECT_TRUE(ok) << message;
    });
    engine->StepSeconds(0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"initialized", "process:no_ads", "process:vip"}));

    settings.offline = true;
    Store().Configure(settings);
    // Starts empty, so the final comparison needs the callback to have come and to have said
    // false; silence would not pass.
    std::optional<bool> result;
    listener.extensions->GooglePlay().RestoreTransactions([&](bool ok, const std::string&) { result = ok; });
    engine->StepSeconds(0.5);
    EXPECT_EQ(result, false);
}

TEST_F(SimulatedStoreTest, InitialisationFailuresAndCatalogue) {
    struct Row {
        const char* name;
        std::string initialize;
        bool offline;
        nlohmann::json catalog;
        std::optional<InitializationFailureReason> failure;
    };
    // The third row offers only "other", which is not in `products`, so the catalogue is not empty
    // and still nothing can be sold.
    const Row rows[] = {
        {"scripted refusal", "appnotknown", false, nullptr, InitializationFailureReason::AppNotKnown},
        {"offline", "", true, nullptr, InitializationFailureReason::PurchasingUnavailable},
        {"nothing on sale",
         "",
         false,
         {{"other", {{"price", 1}}}},
         InitializationFailureReason::NoProductsAvailable},
        {"catalogue",
         "",
         false,
         {{"coins_1", {{"title", "Coins"}, {"price", 1.99}, {"currency", "EUR"}}},
          {"vip", {{"title", "VIP"}, {"price", 4.49}, {"currency", "USD"}, {"introPrice", "$0.99"}}}},
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        settings.iap.initialize = row.initialize;
        settings.offline = row.offline;
        settings.storeCatalog = row.catalog;
        Listener listener;
        Store().SetCatalog(nullptr);
        // Start returns true exactly when a controller arrived, so it must be the opposite of
        // having an expected failure.
        EXPECT_EQ(Start(listener), !row.failure);
        EXPECT_EQ(listener.initFailure, row.failure);
        // A failed start leaves the controller null, and the lookups below would dereference it.
        if (row.failure) continue;
        const Product& coins = P(listener, "coins_1");
        EXPECT_EQ(coins.metadata.localizedTitle, "Coins");
        EXPECT_DOUBLE_EQ(coins.metadata.localizedPrice, 1.99);
        // These three bytes are the euro sign in UTF-8. The literal is split because a hex escape
        // takes in all hex digits that follow, so the "1" of the price would become part of it.
        EXPECT_EQ(coins.metadata.localizedPriceString,
                  "\xE2\x82\xAC"
                  "1.99");
        EXPECT_FALSE(P(listener, "no_ads").availableToPurchase) << "not in the catalogue";
        EXPECT_EQ(P(listener, "vip").definition.storeSpecificId, "vip.monthly");
        const auto intro = listener.extensions->Apple().GetIntroductoryPriceDictionary();
        // Guards the `at` call below. The dictionary maps a product id to JSON text, which has to
        // be parsed to read the price.
        ASSERT_EQ(intro.count("vip"), 1u);
        EXPECT_EQ(nlohmann::json::parse(intro.at("vip"))["introductoryPrice"], "$0.99");
    }
}

TEST_F(SimulatedStoreTest, TransactionIdsAreUniqueAndReceiptsAreMaskedInRecords) {
    // With no latency, 0.05 s is enough for each of the twenty purchases to finish before the next
    // begins.
    settings.iap.latency = 0;
    Listener listener;
    ASSERT_TRUE(Start(listener));
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) Buy(listener, "coins_1", 0.05);
    for (const auto& p : listener.processed) ids.insert(p.transaction);
    // A set drops repeats, so twenty entries mean that twenty purchases gave twenty different ids.
    EXPECT_EQ(ids.size(), 20u);
    std::ifstream in(data->path / "sdk" / "store.jsonl");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Even the field names must be absent: they occur inside the receipt text, which is masked as
    // a whole.
    EXPECT_EQ(all.find("signature"), std::string::npos);
    EXPECT_EQ(all.find("purchaseToken"), std::string::npos);
}

}  // namespace
}  // namespace engine::sdk
