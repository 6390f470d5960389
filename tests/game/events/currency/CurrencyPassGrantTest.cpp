/*
 * Plays purchases of challenge passes through a simulated store and checks where each pass lands:
 * in the saved state, on the live event, in the purchase counter and in the journal. The first
 * test is a table whose rows each drive an install from a fresh start and are then judged by one
 * common block of checks. The other two destroy event managers to see when a product id stops
 * resolving, and run the loading scene with a purchase still pending. The rows use the same
 * fixture counters, so each needs its own Fresh() first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "engine/sdk/purchasing/SimulatedStore.h"
#include "game/store/RestoreButton.h"
#include "tests/game/events/currency/CurrencyPassFixture.h"

namespace currency_testing {
namespace {

using engine::sdk::PurchaseOutcome;
using Lines = std::vector<std::string>;
using Counts = std::map<std::string, int>;

class CurrencyPassGrantTest : public CurrencyPassFixture {
public:
    // Presses one restore button two times and waits after each press, so the deliveries of the
    // first can arrive before the second starts. The second press is the one that could unlock the
    // pass again.
    void RestoreTwice() {
        // Set before the components are added, so they see this platform from their creation on.
        engine->GetSystem<engine::device::DeviceInfo>().SetPlatform(engine::device::Platform::Android);
        engine::GameObject* object = engine::GameObject::Create("Restore");
        object->AddComponent<engine::ui::Button>();
        object->AddComponent<game::UIButton>();
        auto* restore = object->AddComponent<game::RestoreButton>();
        restore->Execute();
        Wait(1);
        restore->Execute();
        Wait(1);
    }
};

// Each row on a new install: what it does, then where "VIP" is set (saved, and on the live event
// when there is one), the challenges' PurchaseCompleted in the last run, the service's events, the
// purchase counter, the purchase mission of "Board" and the summaries (a pass shows none).
TEST_F(CurrencyPassGrantTest, EveryDeliveryOfAPassUnlocksItsOwnChallengeOnce) {
    // The unlocks and the journal are compared whole, so an unexpected extra entry fails a row
    // just as a missing one does.
    struct Row {
        const char* name;
        std::function<void(CurrencyPassGrantTest&)> run;
        bool boardVip;
        bool otherVip;
        Counts unlocks;
        Lines journal;
        const char* purchases;
        int boardPurchaseMission;
    };
    const Row rows[] = {
        {"bought on the page: the grant and the button's Purchase raise it once",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             t.PageButton("Board").OnTap();
             // The tap only starts the purchase; the store's answer arrives during this wait, and
             // without it the checks would run too early.
             t.Wait(0.5);
         },
         true, false, {{"Board", 1}}, {"button:completed:board_pass", "completed:board_pass"},
         R"({"items":{"board_pass":1}})", 1},
        {"completed after the page was replaced: the new page hears it",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             game::PurchasedButton& first = t.PageButton("Board");
             first.OnTap();
             // With the button gone between the tap and the answer, nothing reports
             // "button:completed", so this row's journal holds the service's line alone.
             engine::Destroy(&first.GetGameObject());
             t.PageButton("Board");  // the new page's button
             t.Wait(0.5);
             EXPECT_FALSE(t.listener->IsPurchaseInProgress());
         },
         true, false, {{"Board", 1}}, {"completed:board_pass"}, R"({"items":{"board_pass":1}})", 1},
        {"re-delivered at start-up before the events exist: saved, read by the creation",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             // The interrupted purchase grants nothing yet stays with the store, which delivers it
             // again after the restart.
             t.Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
             t.PageButton("Board").OnTap();
             t.Wait(0.5);
             // A failed ASSERT in here leaves just the lambda; the checks after row.run still
             // execute.
             ASSERT_FALSE(SavedVip("Board"));
             // No event object exists at this point, so the grant can reach nothing but the saved
             // state. That is why the purchase counter reads 1 while PurchaseCompleted is never
             // raised and the purchase mission stays at 0.
             t.Restart(/*inLoading=*/true);
             EXPECT_EQ(t.events->Find("Board"), nullptr) << "granted before the menu";
             EXPECT_TRUE(SavedVip("Board"));
             EXPECT_EQ(t.listener->WaitingSummaries(), 0u) << "no summary waits for the menu";
             t.LoadMenu();
             t.CreateEvents();
         },
         true, false, {}, {"completed:board_pass"}, R"({"items":{"board_pass":1}})", 0},
        {"killed after the grant, before the store's answer: the re-delivery adds nothing",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             // The grant is saved but the store does not learn of it, so it delivers the purchase
             // again after the restart. The counter and the mission must stay at 1, and the last
             // run must raise nothing.
             t.listener->loseAnswers = true;
             t.PageButton("Board").OnTap();
             t.Wait(0.5);
             t.Restart();
             t.CreateEvents();
         },
         true, false, {}, {}, R"({"items":{"board_pass":1}})", 1},
        {"restored twice on a new install: given back once, with no count or PurchaseCompleted",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             t.PageButton("Board").OnTap();
             t.Wait(0.5);
             // The saved state starts anew while the store's account keeps the purchase, which
             // leaves restoring as the one way back to the pass.
             t.Fresh(/*sameAccount=*/true);
             t.CreateEvents();
             ASSERT_FALSE(SavedVip("Board")) << "a new install starts without the pass";
             t.RestoreTwice();
         },
         true, false, {{"Board", 1}}, {}, "", 0},
        {"a product of another event: only that one unlocks",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             // The unlock follows the product, but the purchase mission does not: "Board" still
             // counts this purchase and ends at 1.
             t.PageButton("Other").OnTap();
             t.Wait(0.5);
         },
         false, true, {{"Other", 1}}, {"button:completed:other_pass", "completed:other_pass"},
         R"({"items":{"other_pass":1}})", 1},
        {"a product no event or list sells: nothing unlocks",
         [](CurrencyPassGrantTest& t) {
             t.CreateEvents();
             t.Button("mystery_pack", "").OnTap();
             t.Wait(0.5);
         },
         false, false, {}, {"button:failed:mystery_pack", "failed:mystery_pack"}, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        row.run(*this);
        EXPECT_EQ(SavedVip("Board"), row.boardVip);
        EXPECT_EQ(SavedVip("Other"), row.otherVip);
        for (const std::string name : {"Board", "Other"}) {
            std::shared_ptr<CurrencyChallengeBoardGameEvent> board = Event(name);
            // This ASSERT leaves the whole test, so a missing event also skips the rows after it;
            // the pointer is used on the next line.
            ASSERT_NE(board, nullptr) << name;
            EXPECT_EQ(board->EventData()->IsVIP(), SavedVip(name)) << name << ": the live event agrees";
        }
        EXPECT_EQ(unlocks, row.unlocks);
        // Order matters here: the button's line comes before the service's line for the same
        // purchase.
        EXPECT_EQ(journal, row.journal);
        EXPECT_EQ(Purchases(), row.purchases);
        EXPECT_EQ(SavedPurchaseMission("Board"), row.boardPurchaseMission);
        EXPECT_EQ(Summaries(), Lines{}) << "a pass alone shows no summary";
        EXPECT_EQ(Coins(), 5) << "a pass grants no coins";
    }
}

TEST_F(CurrencyPassGrantTest, ThePassSourceLeavesWithTheEventManagerAndASecondManagerLeavesItInPlace) {
    EXPECT_EQ(listener->Resolver().Resolve("board_pass").size(), 1u);
    // If this duplicate took the source down with it, the id would resolve to 0 passes although
    // the first manager still runs; if it added a source of its own, to 2.
    engine::GameObject::Create("EventManager")->AddComponent<game::EventManager>();  // removes itself
    Wait(0.1);
    EXPECT_EQ(listener->Resolver().Resolve("board_pass").size(), 1u) << "the second one removed only itself";
    engine::Destroy(&events->GetGameObject());
    Wait(0.1);
    EXPECT_TRUE(listener->Resolver().Resolve("board_pass").empty());
}

// The whole loading scene over remote blobs that schedule both challenges and sell their passes: a
// pass bought and killed before the grant is re-delivered while the game loads, before any event
// exists, and lands in its challenge's saved state.
TEST_F(CurrencyPassGrantTest, TheLoadingSceneGrantsARedeliveredPassIntoItsChallengesSavedState) {
    Store().ScriptNextPurchase(PurchaseOutcome::Interrupt);
    Button("board_pass", "").OnTap();
    Wait(0.5);
    // One pending purchase and no saved pass is the starting point. Without it, the pass found at
    // the end could have been granted before the restart.
    ASSERT_EQ(PendingInLedger(), 1u);
    ASSERT_FALSE(SavedVip("Board"));

    StopEngine();
    // The same install folder keeps the player's saved state across the restart, and the same
    // account folder, set below, keeps the store's pending purchase.
    StartEngine(install->Path());
    engine::WallClock::Set(Now);
    engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(
        RemoteFolder({{"Events", Events},
                      {"EventsSettings", EventsSettings},
                      {"Products", R"({"board_pass": {"Type": 1}, "other_pass": {"Type": 1}})"}})
            .string());
    engine::sdk::SdkSettings settings;
    settings.dataDir = account->Path();
    settings.iap.latency = Latency;
    Store().Configure(settings);
    // The clock, the remote blobs and the store have to be set up before this call, because the
    // re-delivery happens while the startup runs.
    ASSERT_TRUE(RunStartup(10)) << AllLogs();

    EXPECT_EQ(PendingInLedger(), 0u) << "answered complete";
    EXPECT_TRUE(SavedVip("Board"));
    EXPECT_FALSE(SavedVip("Other"));
    EXPECT_EQ(Purchases(), R"({"items":{"board_pass":1}})");
    // Exactly one line: a second grant of the same delivery would log another.
    EXPECT_EQ(CountLogged("\"Board\" has its VIP pass now"), 1);
}

}  // namespace
}  // namespace currency_testing
