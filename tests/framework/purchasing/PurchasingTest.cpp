/*
 * Runs in-app purchases from the buy button to the saved coins against a simulated store,
 * including kills, lost answers, repeated deliveries and bad receipts. A test item starts a
 * purchase, the store delivers it to GrantingListener after a delay, and the listener grants,
 * records the transaction and answers the store. Items, listener events and delivery handlers all
 * append to one journal, so comparing it checks both what happened and in which order. The store's
 * ledger and the saved settings live in a temporary folder that outlasts the engine, which lets a
 * test restart the game over the same data.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/files/TempFolder.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/purchasing/ReceiptSigner.h"
#include "engine/sdk/purchasing/SimulatedStore.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/StaticState.h"
#include "framework/purchasing/DummyIAPStoreService.h"
#include "framework/purchasing/GrantedTransactions.h"
#include "framework/purchasing/IAPStoreListener.h"
#include "framework/purchasing/IAPStoreService.h"
#include "framework/purchasing/PurchaseIAPItem.h"
#include "framework/purchasing/RestoreIAPItem.h"
#include "framework/purchasing/SubscriptionIAPItem.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "support/EngineFixture.h"

namespace {

using namespace framework;
using engine::device::Platform;
using engine::sdk::ProcessingResult;
using engine::sdk::Product;
using engine::sdk::PurchaseFailureReason;
using engine::sdk::PurchaseOutcome;
using Journal = std::vector<std::string>;

// The names become the last part of journal entries such as "grant:coins_100:late". The return
// after the switch serves a value outside the four kinds.
std::string KindName(DeliveryKind kind) {
    switch (kind) {
        case DeliveryKind::Purchase:
            return "purchase";
        case DeliveryKind::Redelivered:
            return "redelivered";
        case DeliveryKind::Late:
            return "late";
        case DeliveryKind::Restored:
            return "restored";
    }
    return "?";
}

std::string ReasonName(PurchaseFailureReason reason) {
    return std::string(engine::sdk::NameOf(reason));
}

// A buy button that writes its outcomes and bindings down.
class TestItem final : public PurchaseIAPItem {
public:
    // The item subscribes to its own events, so an entry from here proves the outcome reached this
    // very item. In the expected journals it stands before the listener's event for the same
    // purchase.
    TestItem(std::string name, Journal& journal, std::map<std::string, int>& bindings)
        : _name(std::move(name)), _journal(journal), _bindings(bindings) {
        Completed.Subscribe([this](IAPItem&) { _journal.push_back(_name + ":completed"); });
        Failed.Subscribe([this](PurchaseFailureReason reason) {
            _journal.push_back(_name + ":failed:" + ReasonName(reason));
        });
    }

protected:
    // Counted before the base class binds the product, so a second binding shows up as 2 even if
    // it changes nothing else.
    void OnInitialized() override {
        ++_bindings[_name];
        PurchaseIAPItem::OnInitialized();
    }

private:
    std::string _name;
    Journal& _journal;
    std::map<std::string, int>& _bindings;
};

class TestRestoreItem final : public RestoreIAPItem {
public:
    explicit TestRestoreItem(Journal& journal) : _journal(journal) {}
    // Restores report in the opposite order to purchases: the listener's "event:restored" entry
    // comes first, then this one.
    void OnRestoreCompleted(bool success) override {
        _journal.push_back(success ? "restore:true" : "restore:false");
    }

private:
    Journal& _journal;
};

// Grants 100 coins a purchase into the data storage, as the store's own listener grants rewards.
class GrantingListener final : public IAPStoreListener {
public:
    explicit GrantingListener(Journal& journal) : _journal(journal) {}

    int failGrants = 0;        // the next grants that fail
    bool loseAnswers = false;  // the game dies after the save, before the store hears the answer

    // The base class does all of its work first, grant and record included, and only the answer is
    // swapped. The store therefore keeps the transaction pending although the coins are already
    // saved.
    ProcessingResult ProcessPurchase(Product& product) override {
        const ProcessingResult answer = IAPStoreListener::ProcessPurchase(product);
        return loseAnswers ? ProcessingResult::Pending : answer;
    }

protected:
    // A failing grant returns before the storage is touched, so the balance stays as it was and
    // the next delivery can grant in full. The delivery kind goes into the journal on success
    // only.
    bool GrantPurchase(const PurchaseDelivery& delivery) override {
        const std::string& id = delivery.product.definition.id;
        if (failGrants > 0) {
            --failGrants;
            _journal.push_back("grant-failed:" + id);
            return false;
        }
        IDataStorage& storage = CacheSystem::DataStorage();
        // A missing key reads as 0, so the first grant writes 0 + 100 = 100 and the second 200,
        // whatever the product. Tests can thus read the number of grants off the balance.
        storage.Write<std::int32_t>("coins", storage.Read<std::int32_t>("coins", 0) + 100);
        _journal.push_back("grant:" + id + ":" + KindName(delivery.kind));
        return true;
    }

private:
    Journal& _journal;
};

// Accepts no receipt, as a server check that says no would.
class RefusingVerifier final : public IReceiptVerifier {
public:
    bool Verify(const Product&) const override { return false; }
};

class PurchasingTest : public testing_support::EngineFixture {
protected:
    // Seconds the simulated store takes to answer. Waits are built on it with a margin: 0.3 s for
    // an initialisation, 0.5 s for a purchase.
    static constexpr double Latency = 0.2;

    void SetUp() override {
        EngineFixture::SetUp();
        folder = std::make_unique<test::TempFolder>();
        Boot();
    }
    // The order matters: the engine owns the store, and the statics hold the storage on
    // prefs.sqlite3. Both go before the folder, so no database is still in use when its directory
    // is removed.
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
        folder.reset();
        EngineFixture::TearDown();
    }

    // The statics, the store and the saved settings over the current data folder.
    void Boot() {
        // Needs a live engine, because Store() looks the store up in it. The statics are reset
        // before CacheSystem is set up, so the new storage is not wiped with the old.
        StaticState::ResetAll();
        engine::sdk::SdkSettings settings;
        settings.dataDir = folder->Path();
        settings.iap.latency = Latency;
        settings.storeCatalog = {
            {"coins_100", {{"title", "100 coins"}, {"price", 1.99}}},
            {"coins_500", {{"title", "500 coins"}, {"price", 4.99}}},
            {"no_ads", {{"title", "No ads"}, {"price", 2.99}}},
            {"vip", {{"title", "VIP"}, {"price", 5.99}, {"introPrice", "$0.49"}}},
        };
        Store().Configure(settings);
        CacheSystem::Initialize(std::make_shared<JsonSerializer>(),
                                std::make_shared<AppPrefsDataStorage>(
                                    std::make_shared<engine::KeyValueStore>(*folder / "prefs.sqlite3")));
    }
    // A new install: an empty data folder and a new engine.
    void Fresh() {
        // The engine goes before its folder is replaced. Journal, bindings and logs are emptied
        // too, because several cases share one fixture and would otherwise see each other's
        // entries.
        engine.reset();
        folder = std::make_unique<test::TempFolder>();
        engine = std::make_unique<engine::Engine>();
        journal.clear();
        bindings.clear();
        logs.clear();
        Boot();
    }
    // The game is killed and started again over the same data folder.
    void Restart(const std::function<void()>& whileDown = {}) {
        // The engine is gone before whileDown runs, so the callback may edit files the store had
        // in use. Journal, bindings and logs survive a restart; a test that wants to see only the
        // new run clears the journal itself.
        engine.reset();
        if (whileDown) whileDown();
        engine = std::make_unique<engine::Engine>();
        Boot();
    }

    engine::sdk::SimulatedStore& Store() { return engine->GetSystem<engine::sdk::SimulatedStore>(); }
    void SetPlatform(Platform platform) {
        engine->GetSystem<engine::device::DeviceInfo>().SetPlatform(platform);
    }
    void Wait(double seconds) { engine->StepSeconds(seconds); }

    // Start-up's part: the listener on an object that survives scene changes, installed with
    // the catalogue, with a handler for deliveries of each product that no item waits for.
    GrantingListener& Install() {
        auto* object = engine::GameObject::Create("IAPStoreListener");
        engine::DontDestroyOnLoad(object);
        auto* listener = object->AddComponent<GrantingListener>(journal);
        listener->PurchaseCompleted().Subscribe(
            [this](Product& product) { journal.push_back("event:completed:" + product.definition.id); });
        listener->PurchaseFailed().Subscribe([this](Product& product, PurchaseFailureReason reason) {
            journal.push_back("event:failed:" + product.definition.id + ":" + ReasonName(reason));
        });
        listener->Restored().Subscribe([this](bool success) {
            journal.push_back(success ? "event:restored:true" : "event:restored:false");
        });
        for (const char* id : {"coins_100", "coins_500", "no_ads", "vip"}) {
            listener->SetDeliveryHandler(id, [this, id = std::string(id)](const PurchaseDelivery& delivery) {
                // A handler hears a delivery only when no item takes it, so the delivery must
                // carry no item.
                EXPECT_EQ(delivery.item, nullptr);
                journal.push_back("handler:" + id + ":" + KindName(delivery.kind));
            });
        }
        // Returns before the store is up: until the latency has passed the listener is not
        // initialised, items stay unbound and GetProduct gives null. Tests that need that window
        // call Install, the others Started.
        IAPStoreService::Initialize(listener, {{"coins_100", engine::sdk::ProductType::Consumable},
                                               {"coins_500", engine::sdk::ProductType::Consumable},
                                               {"no_ads", engine::sdk::ProductType::NonConsumable},
                                               {"vip", engine::sdk::ProductType::Subscription}});
        return *listener;
    }
    // Waits 0.2 + 0.1 = 0.3 s, just past the store's latency, and checks that the listener came up
    // before handing it out.
    GrantingListener& Started() {
        GrantingListener& listener = Install();
        Wait(Latency + 0.1);
        EXPECT_TRUE(listener.IsInitialized());
        return listener;
    }
    // The product id has to be set before Initialize, which binds the item to that product. With
    // the store up this happens at once, otherwise when Initialized is raised.
    TestItem& Item(const std::string& name, const std::string& productId) {
        auto* item = engine::GameObject::Create(name)->AddComponent<TestItem>(name, journal, bindings);
        item->SetProductId(productId);
        item->Initialize();
        return *item;
    }
    TestRestoreItem& RestoreItem() {
        return *engine::GameObject::Create("Restore")->AddComponent<TestRestoreItem>(journal);
    }

    int Coins() { return CacheSystem::DataStorage().Read<std::int32_t>("coins", 0); }
    // Transactions the store still holds because no "complete" answer has reached it. The list is
    // a copy and stays usable after a restart.
    std::vector<engine::sdk::StoreLedger::Entry> Pending() { return Store().Ledger()->Pending(); }
    // How the game answered each delivery of this run.
    std::vector<std::string> Answers() {
        std::vector<std::string> answers;
        // The recorder belongs to the engine, so the list starts empty after a restart. Each entry
        // is "complete" or "pending", in the order of the deliveries.
        for (const auto& call :
             engine->GetSystem<engine::sdk::SdkRecorder>().Calls("store", "ProcessPurchase"))
            answers.push_back(call["answer"]["result"].get<std::string>());
        return answers;
    }
    // Rewrites a ledger row while the game is down.
    void RewriteLedger(const std::string& transactionId, const std::string& productId,
                       const std::string& receipt) {
        // Call it only while the engine is down, as from Restart's callback. A failed ASSERT
        // leaves this helper alone; the calling test goes on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((*folder / "sdk" / "store.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db,
                           "UPDATE transactions SET product_id = ?1, receipt = ?2 WHERE transaction_id = ?3",
                           -1, &update, nullptr);
        // Parameters count from 1, matching ?1 to ?3 in the statement. SQLITE_TRANSIENT makes
        // SQLite take its own copy of the text.
        sqlite3_bind_text(update, 1, productId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, receipt.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 3, transactionId.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count is what
        // proves that the transaction was found.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }

    std::unique_ptr<test::TempFolder> folder;
    Journal journal;
    std::map<std::string, int> bindings;
};

TEST_F(PurchasingTest, PurchaseCasesOnTheSimulatedStore) {
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"the dummy service",
         [&] {
             // After the reset in Boot no listener is installed, and the dummy service answers
             // instead. It reports itself initialised, so items bind at once, yet they find no
             // product.
             IIAPStoreService& service = IAPStoreService::Current();
             EXPECT_NE(dynamic_cast<DummyIAPStoreService*>(&service), nullptr);
             EXPECT_TRUE(IAPStoreService::IsInitialized());
             IAPStoreService::Initialize(nullptr, {});
             EXPECT_EQ(&IAPStoreService::Current(), &service) << "nullptr installs nothing";
             service.PurchaseCompleted().Subscribe([&](Product&) { journal.push_back("event:completed"); });
             service.Restored().Subscribe([&](bool) { journal.push_back("event:restored"); });
             TestItem& item = Item("item", "coins_100");
             EXPECT_EQ(bindings["item"], 1) << "binds at once";
             EXPECT_EQ(item.Product(), nullptr);
             // The joined text is empty only if all four parts are.
             EXPECT_EQ(item.Title() + item.Description() + item.Price() + item.IntroductoryPrice(), "");
             item.Execute();
             // Neither call may leave a trace: no event, no item outcome and no entry from the
             // store, even after a full second.
             RestoreItem().Execute();
             Wait(1);
             EXPECT_TRUE(journal.empty());
             EXPECT_TRUE(service.Products().empty());
             EXPECT_TRUE(engine->GetSystem<engine::sdk::SdkRecorder>().Entries("store").empty());
         }},
        {"an item bound once on Initialized",
         [&] {
             GrantingListener& listener = Install();
             TestItem& early = Item("early", "coins_100");
             // Asked a second time while still waiting for the store; the count of 1 below shows
             // that the item did not queue up twice.
             early.Initialize();
             Item("gone", "coins_100").Destruct(false);
             EXPECT_EQ(bindings["early"], 0);
             Wait(Latency + 0.1);
             EXPECT_EQ(bindings["early"], 1) << "twice asked, bound once";
             EXPECT_EQ(bindings["gone"], 0) << "a destructed item stops waiting";
             EXPECT_EQ(early.Product(), Store().WithId("coins_100"));
             EXPECT_EQ(early.Title(), "100 coins");
             EXPECT_EQ(early.Price(), "$1.99");
             // Initialising the running listener again raises Initialized once more, so an item
             // that stayed subscribed would bind a second time here.
             listener.Initialize(std::nullopt);
             Wait(Latency + 0.1);
             EXPECT_EQ(bindings["early"], 1) << "a second Initialized binds nothing again";
             Item("late", "coins_500");
             EXPECT_EQ(bindings["late"], 1) << "binds at once once initialised";
         }},
        {"a second tap refused while the first outcome still arrives",
         [&] {
             GrantingListener& listener = Started();
             TestItem& first = Item("first", "coins_100");
             TestItem& second = Item("second", "coins_500");
             first.Execute();
             // Comes while the first purchase is still open. The refusal is logged only: "second"
             // gets no failed entry in the journal, and the recorder shows a single
             // InitiatePurchase.
             second.Execute();
             EXPECT_TRUE(Logged(engine::LogType::Info, "Please wait, purchase in progress"));
             EXPECT_TRUE(listener.IsPurchaseInProgress());
             EXPECT_EQ(listener.CurrentItem(), &first);
             Wait(0.5);
             EXPECT_EQ(journal,
                       (Journal{"grant:coins_100:purchase", "first:completed", "event:completed:coins_100"}));
             EXPECT_FALSE(listener.IsPurchaseInProgress());
             EXPECT_EQ(listener.CurrentItem(), nullptr) << "let go once its outcome is reported";
             EXPECT_EQ(Coins(), 100);
             EXPECT_EQ(Answers(), (std::vector<std::string>{"complete"}));
             EXPECT_EQ(
                 engine->GetSystem<engine::sdk::SdkRecorder>().Calls("store", "InitiatePurchase").size(), 1u);
         }},
        {"a failing grant: pending, re-delivered, then granted once",
         [&] {
             GrantingListener& listener = Started();
             TestItem& item = Item("item", "coins_100");
             // Trace: the first delivery fails, the coins stay 0 and the answer is "pending", so
             // the ledger keeps one row. Initialising again delivers it anew, failGrants is now 0,
             // and the balance becomes 100.
             listener.failGrants = 1;
             item.Execute();
             Wait(0.5);
             EXPECT_EQ(journal, (Journal{"grant-failed:coins_100", "item:failed:unknown",
                                         "event:failed:coins_100:unknown"}));
             EXPECT_FALSE(listener.IsPurchaseInProgress());
             EXPECT_EQ(Answers(), (std::vector<std::string>{"pending"}));
             EXPECT_EQ(Pending().size(), 1u);
             EXPECT_EQ(Coins(), 0);
             journal.clear();
             listener.Initialize(std::nullopt);
             Wait(Latency + 0.1);
             // The item failed with the first attempt and is no longer waiting, so the product's
             // handler hears of the second one.
             EXPECT_EQ(journal, (Journal{"grant:coins_100:redelivered", "handler:coins_100:redelivered",
                                         "event:completed:coins_100"}));
             EXPECT_EQ(Pending().size(), 0u);
             journal.clear();
             // With "complete" answered, a third initialisation has nothing left to deliver.
             listener.Initialize(std::nullopt);
             Wait(Latency + 0.1);
             EXPECT_TRUE(journal.empty());
             EXPECT_EQ(Coins(), 100);
         }},
        {"a kill between save and acknowledgement",
         [&] {
             GrantingListener& listener = Started();
             // The coins and the transaction id are saved, but the store hears "pending". After
             // the restart it delivers again; the listener finds the id among the granted ones and
             // answers "complete" without a second 100 coins.
             listener.loseAnswers = true;
             Item("item", "coins_100").Execute();
             Wait(0.5);
             EXPECT_EQ(journal,
                       (Journal{"grant:coins_100:purchase", "item:completed", "event:completed:coins_100"}));
             ASSERT_EQ(Pending().size(), 1u) << "the store never heard the answer";
             // Copied out, because the id is compared against the record while the list it came
             // from is a temporary.
             const std::string transaction = Pending()[0].transactionId;
             EXPECT_TRUE(GrantedTransactions::Contains(transaction)) << "recorded before the answer";
             Restart();
             // Restart keeps the journal, so the first run's entries have to go before the empty
             // check means anything.
             journal.clear();
             Started();
             Wait(0.1);
             EXPECT_TRUE(journal.empty()) << "no second grant, no second event";
             EXPECT_EQ(Coins(), 100);
             EXPECT_EQ(Answers(), (std::vector<std::string>{"complete"}));
             EXPECT_EQ(Pending().size(), 0u);
             EXPECT_TRUE(Logged(engine::LogType::Info, "was granted before"));
         }},
        {"one transaction delivered twice",
         [&] {
             Started();
             // The store calls ProcessPurchase twice with the same transaction id. The second call
             // has to be answered "complete" as well, or the transaction would stay pending, but
             // it must not grant.
             Store().ScriptNextPurchase(PurchaseOutcome::Duplicate);
             Item("item", "coins_100").Execute();
             Wait(0.5);
             EXPECT_EQ(journal,
                       (Journal{"grant:coins_100:purchase", "item:completed", "event:completed:coins_100"}));
             EXPECT_EQ(Answers(), (std::vector<std::string>{"complete", "complete"}));
             const auto calls =
                 engine->GetSystem<engine::sdk::SdkRecorder>().Calls("store", "ProcessPurchase");
             ASSERT_EQ(calls.size(), 2u);
             EXPECT_EQ(calls[0]["request"]["transactionId"], calls[1]["request"]["transactionId"]);
             EXPECT_EQ(Coins(), 100);
         }},
        {"product B delivered during A's purchase",
         [&] {
             Started();
             // An interrupted purchase is taken by the store but not delivered in this run. Its
             // ledger row waits for the next initialisation.
             Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             Item("b", "coins_500").Execute();
             Wait(0.5);
             Restart();
             // Install rather than Started, because the subscription below has to be in place
             // before the store comes up.
             GrantingListener& listener = Install();
             TestItem& a = Item("a", "coins_100");
             Item("b", "coins_500");
             // A's purchase starts the moment the store is up, before B comes again.
             listener.Initialized().Subscribe([&] { a.Execute(); });
             // Covers both the initialisation and the purchase started from it.
             Wait(Latency + 0.5);
             // B's delivery counts as "late" because A's purchase is open; with none open it would
             // be "redelivered", as in the next case. It must neither complete item a nor end A's
             // purchase, which still gets its own outcome. Two grants make 200 coins.
             EXPECT_EQ(journal,
                       (Journal{"grant:coins_500:late", "handler:coins_500:late", "event:completed:coins_500",
                                "grant:coins_100:purchase", "a:completed", "event:completed:coins_100"}));
             EXPECT_EQ(Coins(), 200);
         }},
        {"a re-delivery at start-up",
         [&] {
             GrantingListener& before = Started();
             Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             Item("item", "coins_100").Execute();
             Wait(0.5);
             EXPECT_TRUE(journal.empty());
             // With no answer the purchase stays open, so this run could not start another one
             // until the timeout. The restart clears that state.
             EXPECT_TRUE(before.IsPurchaseInProgress());
             Restart();
             Install();
             // Bound to the same product but not the one that bought in this run, so it must stay
             // out of the journal.
             Item("item", "coins_100");
             Wait(Latency + 0.1);
             EXPECT_EQ(journal, (Journal{"grant:coins_100:redelivered", "handler:coins_100:redelivered",
                                         "event:completed:coins_100"}))
                 << "to the product's handler, not to a bound item";
             EXPECT_EQ(Pending().size(), 0u);
             EXPECT_EQ(Coins(), 100);
         }},
        {"a store that never answers",
         [&] {
             GrantingListener& listener = Started();
             EXPECT_EQ(listener.PurchaseTimeout(), 60.0);
             TestItem& first = Item("first", "coins_100");
             TestItem& next = Item("next", "coins_500");
             Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             first.Execute();
             // 59 s is just short of the 60 s timeout, and the further 1.1 s pass it at 60.1 s.
             // The two waits show that it fires neither early nor much too late.
             Wait(59);
             EXPECT_TRUE(listener.IsPurchaseInProgress());
             EXPECT_TRUE(journal.empty());
             Wait(1.1);
             EXPECT_FALSE(listener.IsPurchaseInProgress());
             EXPECT_TRUE(Logged(engine::LogType::Warning, "gave no answer to the purchase of coins_100"));
             EXPECT_EQ(journal, (Journal{"first:failed:unknown", "event:failed:coins_100:unknown"}));
             journal.clear();
             // The timeout has freed the listener, so another product can be bought although the
             // store still holds the first transaction.
             next.Execute();
             Wait(0.5);
             EXPECT_EQ(journal,
                       (Journal{"grant:coins_500:purchase", "next:completed", "event:completed:coins_500"}));
             journal.clear();
             listener.Initialize(std::nullopt);
             Wait(Latency + 0.1);
             // The timeout reported a failure but did not settle the transaction. Its coins arrive
             // now, and 100 + 100 gives 200.
             EXPECT_EQ(journal, (Journal{"grant:coins_100:redelivered", "handler:coins_100:redelivered",
                                         "event:completed:coins_100"}))
                 << "the late answer goes by its product id, not to the item that gave up";
             EXPECT_EQ(Coins(), 200);

             // Zero is not accepted as a timeout; the earlier 60 s stay in force.
             listener.SetPurchaseTimeout(0);
             EXPECT_EQ(listener.PurchaseTimeout(), 60.0);
             listener.SetPurchaseTimeout(5);
             journal.clear();
             Store().ScriptNextPurchase(PurchaseOutcome::NoAnswer);
             first.Execute();
             // Just past the new 5 s limit, so the changed timeout is seen to apply to the next
             // purchase.
             Wait(5.1);
             EXPECT_EQ(journal, (Journal{"first:failed:unknown", "event:failed:coins_100:unknown"}));
         }},
        {"a forged receipt",
         [&] {
             Started();
             Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             Item("one", "coins_100").Execute();
             // Longer than the 60 s timeout, so the first purchase is given up and the second can
             // start. Both transactions stay pending, which supplies the two ledger rows to
             // rewrite.
             Wait(61);
             Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             Item("two", "coins_100").Execute();
             Wait(61);
             // Taken before the restart, because the rewriting callback runs with no engine to
             // ask, and the checks afterwards need the ids too.
             const auto rows = Pending();
             ASSERT_EQ(rows.size(), 2u);
             journal.clear();
             Restart([&] {
                 // One signed with another install's key; one genuine receipt moved onto a dearer product.
                 const auto receipt = nlohmann::json::parse(rows[0].receipt);
                 // The receipt is JSON whose Payload is itself a JSON text, hence the second
                 // parse. Its "json" field is signed again unchanged, so only the signing key sets
                 // the new receipt apart.
                 const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
                 const engine::sdk::ReceiptSigner forger(*folder / "forger.key");
                 RewriteLedger(rows[0].transactionId, "coins_100",
                               forger.MakeReceipt(receipt["Store"].get<std::string>(), rows[0].transactionId,
                                                  payload["json"].get<std::string>()));
                 // The receipt stays untouched and correctly signed; only the row's product id
                 // changes, so the check has to compare the product as well as the signature.
                 RewriteLedger(rows[1].transactionId, "coins_500", rows[1].receipt);
             });
             GrantingListener& listener = Started();
             Wait(0.1);
             EXPECT_TRUE(journal.empty()) << "nothing granted, nobody told";
             // The unverified deliveries stay pending in the ledger, and their ids are not
             // recorded as granted.
             EXPECT_EQ(Answers(), (std::vector<std::string>{"pending", "pending"}))
                 << "never answered complete";
             EXPECT_EQ(Pending().size(), 2u);
             EXPECT_FALSE(GrantedTransactions::Contains(rows[0].transactionId));
             EXPECT_TRUE(Logged(engine::LogType::Warning,
                                "coins_100 (transaction " + rows[0].transactionId + ") does not verify"));
             EXPECT_TRUE(Logged(engine::LogType::Warning,
                                "coins_500 (transaction " + rows[1].transactionId + ") does not verify"));

             // Unlike the two deliveries above, this one belongs to a purchase in progress. Here
             // the item and the listener's event are both told, with the reason "signature".
             listener.SetReceiptVerifier(std::make_unique<RefusingVerifier>());
             Item("three", "coins_100").Execute();
             Wait(0.5);
             EXPECT_EQ(journal, (Journal{"three:failed:signature", "event:failed:coins_100:signature"}))
                 << "the purchase in progress takes the failure path";
             EXPECT_EQ(Coins(), 0);
         }},
        {"the item destroyed mid-purchase",
         [&] {
             GrantingListener& listener = Started();
             TestItem& destructed = Item("destructed", "coins_100");
             destructed.Execute();
             // The purchase is already with the store and cannot be called back. The coins are
             // still granted, and the product's handler is told in place of the item, with the
             // kind "purchase" unchanged.
             destructed.Destruct(false);
             Wait(0.5);
             EXPECT_EQ(journal, (Journal{"grant:coins_100:purchase", "handler:coins_100:purchase",
                                         "event:completed:coins_100"}));
             EXPECT_FALSE(listener.IsPurchaseInProgress());
             journal.clear();
             TestItem& destroyed = Item("destroyed", "coins_500");
             Store().ScriptNextPurchase(PurchaseOutcome::Cancel);
             destroyed.Execute();
             engine::Destroy(&destroyed.GetGameObject());
             Wait(0.5);
             // Only the listener's event remains: the item is gone, and delivery handlers hear
             // deliveries, not failures.
             EXPECT_EQ(journal, (Journal{"event:failed:coins_500:cancelled"}));
             EXPECT_FALSE(listener.IsPurchaseInProgress());
             EXPECT_EQ(Coins(), 100);
         }},
        {"restore on an unsupported platform, before initialisation, and with Restored before the item",
         [&] {
             Install();
             TestRestoreItem& restore = RestoreItem();
             // Set before Execute, since the platform decides whether the request gets as far as
             // the store. The refusal is just a warning; no "restore:false" follows, not even once
             // the store is up.
             SetPlatform(Platform::Other);
             restore.Execute();
             EXPECT_TRUE(Logged(engine::LogType::Warning,
                                "Other is not a supported platform for the IAP restore button"));
             Wait(Latency + 0.1);
             EXPECT_TRUE(journal.empty()) << "the item hears nothing";
             EXPECT_TRUE(
                 engine->GetSystem<engine::sdk::SdkRecorder>().Calls("store", "RestoreTransactions").empty());

             Restart();
             Install();
             TestRestoreItem& early = RestoreItem();
             early.Execute();
             EXPECT_EQ(journal, (Journal{"event:restored:false", "restore:false"}))
                 << "at once, before initialisation";

             Wait(Latency + 0.1);
             // Gives the store a non-consumable to bring back. The first restore below finds its
             // transaction already recorded as granted.
             Item("item", "no_ads").Execute();
             Wait(0.5);
             journal.clear();
             SetPlatform(Platform::IOS);
             early.Execute();
             Wait(0.5);
             EXPECT_EQ(journal, (Journal{"event:restored:true", "restore:true"}))
                 << "what this install granted already is answered without a second grant";

             // The same store account on a new install: the purchase comes back and is granted.
             CacheSystem::DataStorage().DeleteAll();
             journal.clear();
             // The wiped storage held the record of granted transactions, while the store's ledger
             // is untouched. The same restore that granted nothing before therefore grants now,
             // with the kind "restored".
             early.Execute();
             Wait(0.5);
             EXPECT_EQ(journal, (Journal{"grant:no_ads:restored", "handler:no_ads:restored",
                                         "event:completed:no_ads", "event:restored:true", "restore:true"}));
         }},
    };
    // Each case starts from an empty install. An ASSERT that fails inside a case returns from its
    // lambda only, so the remaining cases still run.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        row.run();
    }
}

// A store double for what the simulated store cannot show apart: which extension was used.
struct RecordingExtensions final : engine::sdk::IExtensionProvider,
                                   engine::sdk::IAppleExtensions,
                                   engine::sdk::IStoreController {
    // A separate object, because both extension interfaces declare the same RestoreTransactions. A
    // single override could not tell through which of them the call came.
    struct Google final : engine::sdk::IGooglePlayExtensions {
        RecordingExtensions& owner;
        explicit Google(RecordingExtensions& o) : owner(o) {}
        void RestoreTransactions(engine::sdk::RestoreCallback done) override {
            owner.used.push_back("google");
            // Kept instead of called, so the restore stays open until the test decides its result.
            owner.pending = std::move(done);
        }
    };
    IAppleExtensions& Apple() override { return *this; }
    engine::sdk::IGooglePlayExtensions& GooglePlay() override { return google; }
    void RestoreTransactions(engine::sdk::RestoreCallback done) override {
        used.push_back("apple");
        pending = std::move(done);
    }
    void RegisterPurchaseDeferredListener(std::function<void(Product&)>) override {}
    std::map<std::string, std::string> GetIntroductoryPriceDictionary() override { return {}; }
    std::vector<Product*> Products() override { return {}; }
    Product* WithId(std::string_view) override { return nullptr; }
    void InitiatePurchase(Product&) override {}
    void ConfirmPendingPurchase(Product&) override {}

    // Bound to this very object; a copy of the whole struct would still report to the original.
    Google google{*this};
    std::vector<std::string> used;
    engine::sdk::RestoreCallback pending;
};

TEST_F(PurchasingTest, RestoreGoesThroughTheExtensionOfTheRunningPlatform) {
    // A null extension marks a platform on which no restore call may reach the store.
    const struct {
        Platform platform;
        const char* extension;
    } rows[] = {{Platform::Android, "google"},
                {Platform::IOS, "apple"},
                {Platform::MacOS, "apple"},
                {Platform::TvOS, "apple"},
                {Platform::Other, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(engine::device::NameOf(row.platform));
        Fresh();
        auto* listener = engine::GameObject::Create("IAP")->AddComponent<GrantingListener>(journal);
        listener->Restored().Subscribe(
            [this](bool ok) { journal.push_back(ok ? "event:true" : "event:false"); });
        RecordingExtensions store;
        // Called directly, without IAPStoreService or any latency. One object serves as both the
        // controller and the extension provider.
        listener->OnInitialized(store, store);
        SetPlatform(row.platform);
        TestRestoreItem& item = RestoreItem();
        listener->Restore(item);
        if (!row.extension) {
            EXPECT_TRUE(store.used.empty());
            continue;
        }
        ASSERT_EQ(store.used, (std::vector<std::string>{row.extension}));
        EXPECT_TRUE(journal.empty()) << "the restore ends when the store says so";
        // Plays the store's part and ends the restore as failed. The result must reach the
        // listener's event first and then the item that asked.
        store.pending(false, "the account could not be reached");
        EXPECT_EQ(journal, (Journal{"event:false", "restore:false"}));
    }
}

TEST_F(PurchasingTest, RequestsThatCannotStartAreRefusedWithTheirReason) {
    GrantingListener& listener = Install();
    listener.PurchaseInitiated().Subscribe(
        [this](Product& p) { journal.push_back("initiated:" + p.definition.id); });
    TestItem& waiting = Item("waiting", "coins_100");
    // Goes straight to the service while the store is still starting. The request is refused and
    // not queued: nothing is bought once the store comes up.
    IAPStoreService::Current().InitiatePurchase(waiting);
    EXPECT_TRUE(Logged(engine::LogType::Info, "Purchasing is not initialized"));
    EXPECT_EQ(listener.GetProduct("coins_100"), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Info, "IAPStoreListener attempted to get unknown product coins_100"));
    Wait(Latency + 0.1);

    // An id that is neither in the catalogue nor among the installed products. The item can be set
    // up, but its Execute stops before the store is called.
    TestItem& unknown = Item("unknown", "gems_10");
    EXPECT_EQ(unknown.Product(), nullptr) << "an id the store lacks gives none";
    unknown.Execute();
    EXPECT_TRUE(Logged(engine::LogType::Info, "No product has id gems_10"));
    // The message for coins_100 above contains the same words, so without clearing it the next
    // check would pass on the old entry.
    logs.clear();
    EXPECT_EQ(listener.GetProduct(""), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Info, "IAPStoreListener attempted to get unknown product"));
    Wait(0.5);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(listener.IsPurchaseInProgress());
    EXPECT_TRUE(engine->GetSystem<engine::sdk::SdkRecorder>().Calls("store", "InitiatePurchase").empty());

    // The early refusal left the item usable. PurchaseInitiated is raised within Execute itself,
    // so no wait is needed before the check.
    waiting.Execute();
    EXPECT_EQ(journal, (Journal{"initiated:coins_100"})) << "the bound item still buys";
}

TEST_F(PurchasingTest, SubscriptionItemGetsItsInfoAndIntroductoryPricesComeFromGooglePlayOnly) {
    GrantingListener& listener = Started();
    auto* item = engine::GameObject::Create("VIP")->AddComponent<SubscriptionIAPItem>();
    item->SetProductId("vip");
    item->Initialize();
    // No platform has been set yet, so this check relies on the engine starting out as Android.
    EXPECT_EQ(item->IntroductoryPrice(), "$0.49") << "Android sells through Google Play";
    SetPlatform(Platform::IOS);
    EXPECT_EQ(item->IntroductoryPrice(), "");

    item->Execute();
    Wait(0.5);
    // The info is filled in by the completed purchase. The platform is iOS by now, so the item's
    // own IntroductoryPrice is empty, yet the info still carries the "$0.49".
    ASSERT_TRUE(item->Info().has_value());
    EXPECT_EQ(item->Info()->productId, "vip");
    EXPECT_EQ(item->Info()->transactionId, item->Product()->transactionID);
    EXPECT_GT(item->Info()->purchaseTimeMs, 0);
    ASSERT_TRUE(item->Info()->introductoryPrice.has_value());
    EXPECT_EQ(item->Info()->introductoryPrice->introductoryPrice, "$0.49");
    EXPECT_EQ(item->Info()->introductoryPrice->introductoryPriceNumberOfPeriods, "1");

    Item("coins", "coins_100").Execute();
    Wait(0.5);
    // GetProduct gives null for an unknown id or before initialisation; it can be dereferenced
    // here because Started has brought the store up with both products.
    EXPECT_FALSE(listener.GetSubscriptionInfo(*listener.GetProduct("coins_100")).has_value())
        << "a bought consumable is no subscription";
    EXPECT_FALSE(listener.GetSubscriptionInfo(*listener.GetProduct("no_ads")).has_value())
        << "nothing bought";
}

TEST_F(PurchasingTest, ADamagedGrantRecordIsKeptAsideAndStartedAgain) {
    // The array is never closed, so the text does not parse at all and even SIM.1 is not found.
    // The raw text is kept under the key with "_corrupt" added, and the record starts again empty.
    CacheSystem::Save(GrantedTransactions::Key, R"(["SIM.1", 7)");
    EXPECT_FALSE(GrantedTransactions::Contains("SIM.1"));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "is damaged"));
    EXPECT_EQ(CacheSystem::GetJson(std::string(GrantedTransactions::Key) + "_corrupt"), R"(["SIM.1", 7)");
    EXPECT_TRUE(GrantedTransactions::Add("SIM.2"));
    // Adding an id that is already there succeeds too, but the record holds it once.
    EXPECT_TRUE(GrantedTransactions::Add("SIM.2"));
    EXPECT_EQ(CacheSystem::GetJson(GrantedTransactions::Key), R"(["SIM.2"])");

    // This text does parse and merely has a number among the ids. The bad element is passed over
    // and SIM.2 still counts as granted, so it would not be paid out twice.
    CacheSystem::Save(GrantedTransactions::Key, R"(["SIM.2", 7])");
    EXPECT_TRUE(GrantedTransactions::Contains("SIM.2")) << "the readable ids of a damaged record still count";
}

}  // namespace
