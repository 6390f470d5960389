/*
 * Checks what a store purchase leaves behind when a button, the purchase listener and a simulated
 * store work together: coins, the saved record, the purchase counter, answers to the store, events
 * and the summary popup. Most tests tap a button, step simulated time until the answer has
 * arrived, then read the state back through the fixture's helpers. One table covers delivery under
 * kills, time-outs, lost answers and refused grants. Separate tests cover restoring, reporting
 * over HTTP, a damaged counter and the price label. Starting the engine again replaces the
 * fixture's listener, popup and user manager, so steps after a restart must fetch them anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PurchaseFixture.h"
#include "engine/device/TestHttpServer.h"
#include "framework/purchasing/IReceiptVerifier.h"
#include "game/rewards/CoinReward.h"
#include "game/services/ServiceSettings.h"
#include "game/store/RestoreButton.h"

namespace game_test {
namespace {

using engine::sdk::PurchaseOutcome;
using Lines = std::vector<std::string>;

// Coins that are granted and then refuse to finish, so the whole grant must go back.
class BrokenCoins final : public game::CoinReward {
protected:
    void OnExecuted(bool isCompleted) override {
        // The base step runs first so that the failure comes after the reward has done its work.
        // Throwing before it would leave less for the rollback to undo.
        game::CoinReward::OnExecuted(isCompleted);
        throw std::runtime_error("the reward broke half-way");
    }
};

// Turns down every product, so a purchase that would otherwise be granted has to end as pending
// and failed.
class RefusingVerifier final : public framework::IReceiptVerifier {
public:
    bool Verify(const engine::sdk::Product&) const override { return false; }
};

// The amount differs on purpose from the 200 coins the fixture's Shop lists for the same product.
// From a start of 5, a total of 305 means the button's own rewards were granted, and 205 means the
// rewards came from the store lists.
constexpr const char* Coins300 = R"([{"type": 0, "A": 300}])";
constexpr const char* NoAds = R"([{"type": 5, "A": 1}])";

class PurchaseDeliveryTest : public PurchaseFixture {};

// Each row on a new install: what it does, then the coins in memory and saved, the counter, the
// store's answers to this run's deliveries, the events and the summaries.
TEST_F(PurchaseDeliveryTest, EveryDeliveryIsGrantedOnceAndShowsItsSummary) {
    // The run callback gets the fixture as a parameter because the lambdas capture nothing. The
    // other fields are compared after it returns, so anything that must hold midway, or before a
    // restart, is checked inside the callback.
    struct Row {
        const char* name;
        std::function<void(PurchaseDeliveryTest&)> run;
        int coins;
        const char* purchases;
        Lines answers;
        Lines journal;
        Lines summaries;
    };
    const Row rows[] = {
        {"normal: the button's rewards, granted, shown",
         [](PurchaseDeliveryTest& t) {
             t.Button("coin_pack_1", Coins300).OnTap();
             // No simulated time has passed since the tap, so the overlay has to appear at once
             // and not with the store's answer 0.2 seconds later.
             EXPECT_TRUE(game::Loading::IsShown());
             t.Wait(0.5);
             EXPECT_FALSE(game::Loading::IsShown());
         },
         305,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {"button:completed:coin_pack_1", "completed:coin_pack_1"},
         {"Purchase Completed: Coin 300"}},
        {"twice: two grants, counted twice",
         [](PurchaseDeliveryTest& t) {
             auto& button = t.Button("coin_pack_1", Coins300);
             button.OnTap();
             t.Wait(0.5);
             button.OnTap();
             t.Wait(0.5);
         },
         605,
         R"({"items":{"coin_pack_1":2}})",
         {"complete", "complete"},
         {"button:completed:coin_pack_1", "completed:coin_pack_1", "button:completed:coin_pack_1",
          "completed:coin_pack_1"},
         {"Purchase Completed: Coin 300"}},
        {"killed before the grant: the start-up re-delivery is granted from the store lists and waits for "
         "the menu",
         [](PurchaseDeliveryTest& t) {
             // The script must be set before the tap, since it applies to the next purchase. The
             // interrupted purchase reaches no grant in this run, which is why the coins are still
             // 5 below.
             t.Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             t.Button("coin_pack_1", Coins300).OnTap();
             t.Wait(0.5);
             EXPECT_EQ(t.Coins(), 5);
             // The new run has no buy button and so no kept rewards. The grant falls back to the
             // Shop's 200 coins: 5 + 200 = 205.
             t.Restart(/*inLoading=*/true);
             EXPECT_EQ(t.listener->WaitingSummaries(), 1u) << "no scene to show it in";
             t.LoadMenu();
             // Zero waiting does not mean shown: the summary has moved into the popup queue, hence
             // the "queued" prefix in the expected text.
             EXPECT_EQ(t.listener->WaitingSummaries(), 0u);
         },
         205,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {"completed:coin_pack_1"},
         {"queued Purchase Completed: Coin 200"}},
        {"deferred past the time-out: failed, overlay gone, the late answer still grants its kept rewards",
         [](PurchaseDeliveryTest& t) {
             t.Store().ScriptNextPurchase(PurchaseOutcome::Defer);
             t.Button("coin_pack_1", Coins300).OnTap();
             // The fixture sets the time-out to 2 seconds and the deferred answer to 3. Waiting
             // 2.2 lands between the two, and the further 1.2 brings the total to 3.4, past the
             // late answer.
             t.Wait(2.2);
             EXPECT_FALSE(game::Loading::IsShown()) << "the time-out clears the overlay";
             EXPECT_EQ(t.Coins(), 5);
             t.Wait(1.2);
         },
         305,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {"button:failed:coin_pack_1", "failed:coin_pack_1", "completed:coin_pack_1"},
         {"Purchase Completed: Coin 300"}},
        {"B delivered while A is current and pending: B granted from its kept rewards, A's overlay stays",
         [](PurchaseDeliveryTest& t) {
             t.Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             t.Button("coin_pack_1", Coins300).OnTap();
             // Runs past the 2 second time-out, so the first purchase has failed for its button
             // and no longer blocks the next one, while the store still holds it.
             t.Wait(2.2);
             t.Store().ScriptNextPurchase(PurchaseOutcome::NoAnswer);
             auto& a = t.Button("no_ads", NoAds);
             a.OnTap();
             t.listener->Initialize(std::nullopt);  // the store hands over what it holds, B first
             t.Wait(0.5);
             EXPECT_TRUE(game::Loading::IsShown());
             EXPECT_TRUE(t.listener->IsPurchaseInProgress());
             // Granting the older purchase must not clear the current item, or the answer still
             // due for this button would find nothing to belong to.
             EXPECT_EQ(t.listener->CurrentItem(), &a);
             EXPECT_FALSE(game::User::HasNoAds());
         },
         305,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {"button:failed:coin_pack_1", "failed:coin_pack_1", "completed:coin_pack_1"},
         {"Purchase Completed: Coin 300"}},
        {"B delivered after A completed: both granted, each summary once",
         [](PurchaseDeliveryTest& t) {
             t.Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             t.Button("coin_pack_1", Coins300).OnTap();
             t.Wait(2.2);
             t.Button("no_ads", NoAds).OnTap();
             t.Wait(0.5);
             EXPECT_TRUE(game::User::HasNoAds());
             EXPECT_EQ(t.Summaries(), (Lines{"Purchase Completed: NoAds 1"}));
             // The popup has to be closed first: while it is visible, Summaries() returns only its
             // content, and the coin summary could not be seen taking its place.
             t.popup->ChangeVisibility(false, true);
             t.listener->Initialize(std::nullopt);
             t.Wait(0.5);
         },
         305,
         R"({"items":{"no_ads":1,"coin_pack_1":1}})",
         {"complete", "complete"},
         {"button:failed:coin_pack_1", "failed:coin_pack_1", "button:completed:no_ads", "completed:no_ads",
          "completed:coin_pack_1"},
         {"Purchase Completed: Coin 300"}},
        {"the button gone before the answer: its kept rewards granted, the summary queued",
         [](PurchaseDeliveryTest& t) {
             auto& button = t.Button("coin_pack_1", Coins300);
             button.OnTap();
             // The button reference must not be used after this. The journal then holds only the
             // listener's "completed" entry, without a "button:completed" one, yet the 300 coins
             // still arrive.
             engine::Destroy(&button.GetGameObject());
             t.Wait(0.5);
             EXPECT_FALSE(game::Loading::IsShown());
         },
         305,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {"completed:coin_pack_1"},
         {"Purchase Completed: Coin 300"}},
        {"a tap without rewards buys nothing",
         [](PurchaseDeliveryTest& t) {
             game::UIButton* clicked = nullptr;
             auto* object = engine::GameObject::Create("Bare");
             object->AddComponent<engine::ui::Button>();
             object->AddComponent<game::UIButton>();
             // Built by hand because the fixture's Button() calls Initialize even for an empty
             // reward text. Here Initialize is never called, and the tap must stop before Click is
             // raised or a purchase starts.
             auto* bare = object->AddComponent<game::PurchasedButton>();
             bare->SetProductId("coin_pack_1");
             bare->Click.Subscribe([&](game::UIButton& button) { clicked = &button; });
             bare->OnTap();
             t.Wait(0.5);
             EXPECT_EQ(clicked, nullptr);
             EXPECT_FALSE(game::Loading::IsShown());
         },
         5,
         "",
         {},
         {},
         {}},
        {"killed after the commit, before the answer: the re-delivery grants nothing",
         [](PurchaseDeliveryTest& t) {
             // The listener still does the whole grant and only then reports pending, so the coins
             // are saved while the store keeps the purchase for another delivery.
             t.listener->loseAnswers = true;
             t.Button("coin_pack_1", Coins300).OnTap();
             t.Wait(0.5);
             // The new listener starts with loseAnswers off, so the repeated delivery is answered
             // "complete" and leaves the ledger. The coins stay at 305 and not 605, and the
             // journal, cleared at boot, stays empty.
             t.Restart();
             EXPECT_EQ(t.PendingInLedger(), 0u);
         },
         305,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {},
         {}},
        {"an id no list sells: pending, failed, back at the next start",
         [](PurchaseDeliveryTest& t) {
             // The product is in the fixture's catalogue, so it can be bought, but it has neither
             // button rewards nor an entry in the Shop. With nothing to grant, the purchase stays
             // pending in the ledger.
             t.Button("mystery_pack", "").OnTap();
             t.Wait(0.5);
             EXPECT_TRUE(t.Logged("nothing in the store lists grants mystery_pack"));
             EXPECT_FALSE(game::Loading::IsShown());
             EXPECT_EQ(t.PendingInLedger(), 1u);
         },
         5,
         "",
         {"pending"},
         {"button:failed:mystery_pack", "failed:mystery_pack"},
         {}},
        {"a forged receipt: nothing granted, never answered",
         [](PurchaseDeliveryTest& t) {
             t.listener->SetReceiptVerifier(std::make_unique<RefusingVerifier>());
             t.Button("coin_pack_1", Coins300).OnTap();
             t.Wait(0.5);
         },
         5,
         "",
         {"pending"},
         {"button:failed:coin_pack_1", "failed:coin_pack_1"},
         {}},
        {"a refused commit: memory and store roll back; the next start grants it",
         [](PurchaseDeliveryTest& t) {
             // The source is registered on this listener only. Its 50 coins are an amount no other
             // source pays, so a leftover from a failed rollback would show as 55.
             t.listener->Resolver().Register("broken", [](std::string_view) {
                 auto coins = std::make_shared<BrokenCoins>();
                 coins->Amount = 50;
                 return std::optional<std::vector<std::shared_ptr<game::Reward>>>({coins});
             });
             // The empty reward text matters: with rewards of its own, the button would supply the
             // grant and the broken source would not be reached.
             t.Button("coin_pack_1", "").OnTap();
             t.Wait(0.5);
             EXPECT_EQ(t.Coins(), 5) << "the record in memory went back";
             EXPECT_EQ(t.SavedCoins(), 5);
             EXPECT_EQ(t.Purchases(), "");
             EXPECT_EQ(t.Answers(), (Lines{"pending"}));
             EXPECT_EQ(t.journal, (Lines{"button:failed:coin_pack_1", "failed:coin_pack_1"}));
             // These checks have to come before the restart, which clears the journal and starts a
             // new record of answers. The new listener lacks the broken source, so the held
             // purchase is granted from the Shop, giving 205.
             t.Restart();
         },
         205,
         R"({"items":{"coin_pack_1":1}})",
         {"complete"},
         {"completed:coin_pack_1"},
         {"Purchase Completed: Coin 200"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row its own account and install folders, so purchases pending from one row
        // cannot be delivered in the next.
        Fresh();
        row.run(*this);
        EXPECT_EQ(Coins(), row.coins);
        EXPECT_EQ(SavedCoins(), row.coins) << "saved with the grant";
        EXPECT_EQ(Purchases(), row.purchases);
        EXPECT_EQ(Answers(), row.answers);
        EXPECT_EQ(journal, row.journal);
        EXPECT_EQ(Summaries(), row.summaries);
        // A coin total above the starting 5 stands for "something was granted", so the purchaser
        // mark must be 1 in those rows and absent or 0 in the others.
        EXPECT_EQ(game::DeviceStore::Keys().GetInt("purchaser", 0), row.coins > 5 ? 1 : 0);
    }
}

TEST_F(PurchaseDeliveryTest, ARestoreGivesBackNoAdsOnlyOnceWithoutRevenueOrCount) {
    engine->GetSystem<engine::device::DeviceInfo>().SetPlatform(engine::device::Platform::Android);
    Button("no_ads", NoAds).OnTap();
    Wait(0.5);
    ASSERT_TRUE(game::User::HasNoAds());

    // Keeps the store account but empties the game data, like a reinstall: the store still knows
    // the purchase while the game does not.
    Fresh(/*sameAccount=*/true);
    // The platform belongs to the engine instance, and Fresh has just replaced it, so it must be
    // set again.
    engine->GetSystem<engine::device::DeviceInfo>().SetPlatform(engine::device::Platform::Android);
    ASSERT_FALSE(game::User::HasNoAds());
    engine::GameObject* object = engine::GameObject::Create("Restore");
    object->AddComponent<engine::ui::Button>();
    object->AddComponent<game::UIButton>();
    auto* restore = object->AddComponent<game::RestoreButton>();
    EXPECT_FALSE(object->ActiveSelf()) << "hidden from the start";
    // Called directly because the object is inactive.
    restore->Execute();
    EXPECT_TRUE(Logged("Restore started"));
    Wait(1);
    EXPECT_TRUE(game::User::HasNoAds());
    EXPECT_FALSE(game::Loading::IsShown());
    EXPECT_EQ(Purchases(), "") << "no count";
    EXPECT_TRUE(journal.empty()) << "no PurchaseCompleted";
    EXPECT_EQ(Summaries(), Lines{});
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "purchase_completed"), 0) << "no revenue";

    // The record of granted transactions is kept to compare after the second restore. The flag is
    // then cleared by hand, since a repeated grant would go unnoticed if it were already true.
    const std::string record = framework::CacheSystem::DataStorage().Read<std::string>(
        std::string(framework::GrantedTransactions::Key), std::string());
    game::User::SetNoAds(false);
    restore->Execute();
    Wait(1);
    EXPECT_FALSE(game::User::HasNoAds()) << "a second restore changes nothing";
    EXPECT_EQ(framework::CacheSystem::DataStorage().Read<std::string>(
                  std::string(framework::GrantedTransactions::Key), std::string()),
              record);
}

TEST_F(PurchaseDeliveryTest, RewardsCarryTheProductIdBeforeTheSummaryFillsAndTheCounterGrows) {
    // Stays -1 if no popup opens, which tells that case apart from a popup opening before the
    // coins were added.
    int coinsAtShow = -1;
    std::vector<std::string> reasons;
    game::PopupService::AnyPopupOpened().Subscribe([&](game::IPopup&) {
        coinsAtShow = Coins();
        reasons.clear();
        for (const auto& reward : popup->Rewards()) reasons.push_back(reward->Reason);
    });
    auto& button = Button("coin_pack_1", R"([{"type": 0, "A": 300}, {"type": 3, "A": 2}])");
    button.OnTap();
    // The second tap comes before the store has answered, so it must be refused: the counter reads
    // 1 and one event is logged. The tap after the wait goes through and brings the counter to 2.
    button.OnTap();
    EXPECT_TRUE(Logged("Please wait, purchase in progress"));
    Wait(0.5);
    EXPECT_EQ(coinsAtShow, 305);
    EXPECT_EQ(reasons, (Lines{"coin_pack_1", "coin_pack_1"}));
    EXPECT_EQ(Purchases(), R"({"items":{"coin_pack_1":1}})");
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "purchase_completed"), 1);
    button.OnTap();
    Wait(0.5);
    EXPECT_EQ(Purchases(), R"({"items":{"coin_pack_1":2}})");
}

TEST_F(PurchaseDeliveryTest, TheReportCarriesTheWholeCounterOncePerGrantedPurchase) {
    engine::testing::TestHttpServer server;
    server.Answer("/purchases", 200, "{}");
    game::DeploymentSettings deployment;
    deployment.purchaseWebhook = server.Url("/purchases");
    engine->GetSystem<game::ServiceSettings>().Set(deployment);

    Button("no_ads", NoAds).OnTap();
    Wait(0.5);
    auto& coins = Button("coin_pack_1", Coins300);
    coins.OnTap();
    Wait(0.5);
    coins.OnTap();
    Wait(0.5);
    // The requests travel over real HTTP, so stepping simulated time alone does not ensure they
    // have arrived. The exact count is asserted afterwards, which also protects the indexing into
    // requests.
    ASSERT_TRUE(engine::testing::PumpUntil(
        *engine, [&] { return server.Requests().size() >= 3; }, 5000));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u) << "one report per granted purchase";
    EXPECT_NE(requests[1].body.find("no_ads: 1, coin_pack_1: 1"), std::string::npos) << requests[1].body;
    EXPECT_NE(requests[2].body.find("no_ads: 1, coin_pack_1: 2"), std::string::npos) << requests[2].body;
    // The webhook address must not appear in the log.
    for (const auto& line : logs)
        EXPECT_EQ(line.message.find(server.Url("")), std::string::npos) << line.message;
}

TEST_F(PurchaseDeliveryTest, AnUnreadableCounterIsKeptAsideAndTheCountStartsAgain) {
    // Planted before the purchase, so the damaged text is met when the count is updated. It must
    // neither block the grant nor be lost.
    framework::CacheSystem::DataStorage().Write<std::string>("user_purchases", std::string("{not json"));
    Button("coin_pack_1", Coins300).OnTap();
    Wait(0.5);
    EXPECT_TRUE(Logged("\"user_purchases\" cannot be read"));
    EXPECT_EQ(
        framework::CacheSystem::DataStorage().Read<std::string>("user_purchases_corrupt", std::string()),
        "{not json");
    EXPECT_EQ(Purchases(), R"({"items":{"coin_pack_1":1}})");
    EXPECT_EQ(Coins(), 305);
}

TEST_F(PurchaseDeliveryTest, AButtonShowsLoadingUntilBoundThenItsPrice) {
    // Boot already waits for the store's answer, so the unbound state could not be seen after it.
    // The engine is started again without Boot, and the fixture's popup, listener and manager
    // pointers must not be used from here on.
    StopEngine();
    StartEngine(install->Path());
    engine::GameObject* object = engine::GameObject::Create("Buy");
    object->AddComponent<engine::ui::Button>();
    object->AddComponent<game::UIButton>();
    auto* label = engine::GameObject::Create("Price", object);
    auto* adapter = label->AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(label->AddComponent<engine::ui::Text>());
    auto* button = object->AddComponent<game::PurchasedButton>();
    button->priceText = adapter;
    button->SetProductId("coin_pack_1");

    engine::sdk::SdkSettings settings;
    settings.dataDir = account->Path();
    settings.iap.latency = Latency;
    Store().Configure(settings);
    auto* service = engine::GameObject::Create("IAPStoreListener")->AddComponent<game::IAPStoreListenerEx>();
    framework::IAPStoreService::Initialize(service, {{"coin_pack_1", engine::sdk::ProductType::Consumable}});
    // No time has been stepped since the service was installed, so the product is not known yet
    // and the button has to show its waiting text.
    button->Initialize({});
    EXPECT_EQ(button->Text(), "Loading...");
    EXPECT_FALSE(button->Interactable());
    // Steps 0.3 seconds, just past the store's latency of 0.2, after which the button binds
    // without a further call.
    Wait(Latency + 0.1);
    EXPECT_TRUE(button->IsBound());
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(button->Text(), "$0.99");
}

}  // namespace
}  // namespace game_test
