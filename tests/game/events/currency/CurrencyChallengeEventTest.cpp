/*
 * Runs a currency challenge board from its JSON through progress, claims, completion and the end
 * of its period, checking the live event as well as what was saved. A test usually calls Make with
 * a saved state and a board, moves missions with SpendCoins, claims by index and compares
 * SavedEntries. Restart drops the live holders but keeps the store, so whatever is read afterwards
 * was persisted. Owning the pass, saved as VIP, decides whether won missions can be claimed and
 * whether VIP missions move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "framework/aggregator/ISubscriber.h"
#include "game/events/EventStatisticData.h"
#include "game/events/currency/CurrencyChallengeMissionsSubscriberMessage.h"
#include "game/events/missions/BaseMission.h"
#include "game/rewards/Reward.h"
#include "tests/game/events/currency/CurrencyChallengeFixture.h"

namespace {

using currency_testing::CurrencyChallengeFixture;
using game::CurrencyChallengeBoardGameEvent;
using game::GameEventState;

// Two won coin missions, the VIP one open.
constexpr const char* TwoWon = R"({"Progress": 0, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 150, "Rw": 0}, {"Pr": 0, "Rw": -1}]})";
// The same entries with the pass owned. Pr is the progress and Rw the state: -1 is open, 0 is won
// but unclaimed, 1 is claimed, so claiming mission 0 turns 100/0 into 100/1.
constexpr const char* TwoWonWithPass =
    R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 150, "Rw": 0}, {"Pr": 0, "Rw": -1}]})";

class CurrencyChallengeEventTest : public CurrencyChallengeFixture {};

// Counts messages and ignores their content, so a test can tell how many an action published.
class BoardListener : public framework::Receives<game::CurrencyChallengeMissionsSubscriberMessage> {
public:
    void OnReceiveMessage(const game::CurrencyChallengeMissionsSubscriberMessage&) override { ++heard; }
    int heard = 0;
};

TEST_F(CurrencyChallengeEventTest, TheKindTableReadsTheBoardAndItsPass) {
    // Goes straight to the family table, with no schedule or saved state, so this checks the
    // parsing alone.
    auto read = game::EventTypeDataJsonConverter::Family().Read(engine::json::Value::parse(Board));
    auto* event = dynamic_cast<CurrencyChallengeBoardGameEvent*>(read.get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ProductID(), "cc_pass");
    EXPECT_EQ(event->Discount(), 40);
    EXPECT_EQ(event->DiscountText(), "40% off");
    EXPECT_EQ(event->MissionCount(), 3);
    EXPECT_EQ(CountLogged("event kind 0"), 0);
}

TEST_F(CurrencyChallengeEventTest, WithoutThePassTheBoardPlaysButNothingCanBeClaimed) {
    auto event = Make();
    ASSERT_TRUE(event);
    // Missions 0 and 1 need 100 each, so 120 wins them; the progress stays at 120 and is not cut
    // to the target.
    SpendCoins(120);
    const auto& missions = event->Missions();
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[0]->Progress(), 120);
    EXPECT_EQ(missions[0]->State(), game::EventProgressState::Win);
    EXPECT_EQ(missions[2]->Progress(), 0);  // VIP: waits for the pass
    // Without the pass IsClaimed is true although missions are won, because nothing is owed. The
    // board is still not complete, as its period is running.
    EXPECT_TRUE(event->IsClaimed());
    EXPECT_FALSE(event->IsCompleted());
    EXPECT_FALSE(event->CheckCompleted());

    const int coins = Coins();
    EXPECT_FALSE(event->ClaimReward(0));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(event->EventData()->GetMissionState(0), game::EventProgressState::Win);
    EXPECT_TRUE(event->ClaimAndUpdateRemainingRewards().empty());
}

TEST_F(CurrencyChallengeEventTest, AnEndedPeriodIsDoneWithoutThePassAndNothingAdvancesAfterIt) {
    AfterTheEnd();
    auto event = Make(TwoWon);
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->CheckCompleted());
    EXPECT_TRUE(event->ClaimAndUpdateRemainingRewards().empty());
    // Missions are not started once the period has ended, so their slots hold null.
    for (const auto& mission : event->Missions()) EXPECT_EQ(mission, nullptr);

    // Ended but still owing with the pass: the missions stay asleep too.
    Restart();
    AfterTheEnd();
    // Restart keeps the saved events, and a saved state wins over the one in the definition. They
    // are deleted here so that the new state text below takes effect.
    framework::CacheSystem::Delete<game::PlayerEventsData>();
    framework::CacheSystem::Reset();
    auto owing = Make(R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 10, "Rw": -1}, {"Pr": 150, "Rw": 0}, {"Pr": 0, "Rw": -1}]})");
    ASSERT_TRUE(owing);
    // Mission 1 is won and unclaimed with the pass owned, so the ended board still owes a reward
    // and is not done.
    EXPECT_FALSE(owing->CheckCompleted());
    SpendCoins(500);
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"10/-1", "150/0", "0/-1"}));
}

TEST_F(CurrencyChallengeEventTest, TheEndClaimPaysEveryWonMissionOnceWithThePass) {
    AfterTheEnd();
    auto event = Make(TwoWonWithPass);
    ASSERT_TRUE(event);
    EXPECT_FALSE(event->IsClaimed());
    // Missions 0 and 1 are won, so 10 and 20 are paid in board order and their states go from 0 to
    // 1; mission 2 is open and keeps -1.
    const auto rewards = event->ClaimAndUpdateRemainingRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->Amount, 10);
    EXPECT_EQ(rewards[1]->Amount, 20);
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"100/1", "150/1", "0/-1"}));
    EXPECT_TRUE(event->IsClaimed());
    event->End();
    EXPECT_EQ(event->State(), GameEventState::End);

    Restart();
    AfterTheEnd();
    // The state text says won again, but the saved 100/1 and 150/1 take precedence, so nothing is
    // left to pay.
    auto reopened = Make(TwoWonWithPass);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->ClaimAndUpdateRemainingRewards().empty());
}

TEST_F(CurrencyChallengeEventTest, TheLastClaimWithThePassCompletesTheBoardOnce) {
    // Mission 1 is already claimed and mission 2 lacks 10 of its 100, so two claims remain before
    // the board is complete.
    auto event = Make(R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 1}, {"Pr": 90, "Rw": -1}]})");
    ASSERT_TRUE(event);
    int completions = 0;
    event->Completed.Subscribe([&](game::GameEvent&) { ++completions; });
    const int start = Coins();

    EXPECT_TRUE(event->ClaimReward(0));
    EXPECT_EQ(Coins(), start + 10);
    EXPECT_EQ(event->ClaimIndex(), 0);
    EXPECT_FALSE(event->ClaimReward(0));  // a second press
    EXPECT_FALSE(event->ClaimReward(2));  // not won yet
    EXPECT_FALSE(event->ClaimReward(7));  // past the board
    EXPECT_EQ(Coins(), start + 10);
    EXPECT_FALSE(event->IsCompleted());

    // 90 + 10 reaches the VIP mission's target. SpendCoins publishes a spend without touching the
    // player's balance, so the next claim brings it to start + 10 + 30.
    SpendCoins(10);
    EXPECT_TRUE(event->ClaimReward(2));
    EXPECT_EQ(Coins(), start + 40);
    EXPECT_TRUE(event->IsCompleted());
    EXPECT_TRUE(event->CheckCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(event->Data()->Progress(), 2);
    EXPECT_EQ(framework::CacheSystem::Read<game::EventStatisticData>()->GetStatisticData(0).Ec, 1);
    EXPECT_EQ(SavedCoins(), start + 40);
}

TEST_F(CurrencyChallengeEventTest, AFreshStateGetsOneFreshEntryPerMissionBeforeTheyStart) {
    const char* four = R"({"type": 0, "Pr": "cc_pass", "Ms": [
        {"type": 3, "Co": 5, "Rw": {"type": 0, "A": 1}}, {"type": 0, "Co": 5, "Rw": {"type": 0, "A": 1}},
        {"type": 3, "Co": 5, "Rw": {"type": 0, "A": 1}}, {"type": 4, "Co": 5, "Rw": {"type": 0, "A": 1}}]})";
    // Initialised but not begun, from a state without an Ms list: no entry may be saved until
    // Begin.
    auto event = Make(R"({"Progress": 0})", four, false);
    ASSERT_TRUE(event);
    EXPECT_TRUE(SavedEntries().empty());
    event->Begin();
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"0/-1", "0/-1", "0/-1", "0/-1"}));
    for (const auto& mission : event->Missions()) {
        ASSERT_TRUE(mission);
        EXPECT_TRUE(mission->IsAttached());
    }
}

TEST_F(CurrencyChallengeEventTest, ASavedListKeepsEachEntryOnItsOwnMission) {
    struct Row {
        const char* what;
        const char* saved;
        std::vector<std::string> after;
        int logged;
    };
    // Entries are matched to missions by index: in the first row 42 stays on mission 2 although
    // the entry before it is null. Null, unreadable, empty or absent entries become 0/-1, and a
    // surplus entry is kept.
    const std::vector<Row> rows = {
        {"null in the middle", R"([{"Pr": 7, "Rw": -1}, null, {"Pr": 42, "Rw": -1}])", {"7/-1", "0/-1", "42/-1"}, 1},
        {"a number and an empty object", R"([5, {}, {"Pr": 42, "Rw": -1}])", {"0/-1", "0/-1", "42/-1"}, 1},
        {"shorter", R"([{"Pr": 7, "Rw": -1}])", {"7/-1", "0/-1", "0/-1"}, 1},
        {"longer", R"([{"Pr": 7, "Rw": -1}, {"Pr": 8, "Rw": -1}, {"Pr": 42, "Rw": -1}, {"Pr": 9, "Rw": 0}])",
         {"7/-1", "8/-1", "42/-1", "9/0"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        // Without this the entries saved by the previous row would be used in place of this row's.
        framework::CacheSystem::Delete<game::PlayerEventsData>();
        framework::CacheSystem::Reset();
        logs.clear();
        auto event = Make(std::string(R"({"Progress": 0, "Ms": )") + row.saved + "}");
        ASSERT_TRUE(event);
        EXPECT_EQ(SavedEntries(), row.after);
        EXPECT_EQ(CountLogged("CurrencyChallengeEventData"), row.logged);
        ASSERT_TRUE(event->Missions()[2]);
        // The comparison gives 1 or 0, so 42 is expected where the third entry survived and 0 in
        // the shorter row.
        EXPECT_EQ(event->Missions()[2]->Progress(), 42 * (row.after[2] == "42/-1"));
        event->Remove();
    }
}

TEST_F(CurrencyChallengeEventTest, AClaimAbandonedWithItsTransactionLosesAndDoublesNothing) {
    auto event = Make(TwoWonWithPass);
    ASSERT_TRUE(event);
    const int start = Coins();
    {
        engine::KeyValueStore::Transaction outer(*store);
        EXPECT_TRUE(event->ClaimReward(1));
        // Killed before the outer commit: nothing of the claim reaches the disk.
    }
    // Reads the player and the events anew from the store. Coins and mission state must fall back
    // together: only one of them surviving would lose the reward or allow it twice.
    Restart();
    EXPECT_EQ(Coins(), start);
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"100/0", "150/0", "0/-1"}));

    auto again = Make(TwoWonWithPass);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->ClaimReward(1));
    Restart();
    EXPECT_EQ(Coins(), start + 20);
    EXPECT_EQ(SavedCoins(), start + 20);
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"100/0", "150/1", "0/-1"}));
}

TEST_F(CurrencyChallengeEventTest, AClaimWhosePaymentFailsStaysClaimable) {
    auto event = Make(TwoWonWithPass);
    ASSERT_TRUE(event);
    engine::Destroy(&users->GetGameObject());  // no player record: the coins cannot be paid
    // Cleared so that UsePlayer, which Restart calls below, does not destroy the same object
    // again.
    users = nullptr;
    Frame();
    EXPECT_FALSE(event->ClaimReward(1));
    EXPECT_EQ(CountLogged("it stays claimable"), 1);
    EXPECT_EQ(event->EventData()->GetMissionState(1), game::EventProgressState::Win);
    EXPECT_FALSE(event->IsClaimed());
    Restart();
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"100/0", "150/0", "0/-1"}));
}

TEST_F(CurrencyChallengeEventTest, ThePassIsSetOnceAndRaisesOnce) {
    auto event = Make(TwoWon);
    ASSERT_TRUE(event);
    int purchases = 0;
    event->PurchaseCompleted.Subscribe([&](CurrencyChallengeBoardGameEvent&) { ++purchases; });
    EXPECT_TRUE(event->Purchase());
    EXPECT_FALSE(event->Purchase());
    EXPECT_EQ(purchases, 1);
    EXPECT_TRUE(Stored()->GetBoolean("VIP").value_or(false));
    // The two missions won before the purchase are owed from now on, so a board that counted as
    // claimed no longer does.
    EXPECT_FALSE(event->IsClaimed());
    SpendCoins(5);
    EXPECT_EQ(event->Missions()[2]->Progress(), 5);  // the VIP mission moves now
}

TEST_F(CurrencyChallengeEventTest, TheBoardsBusHearsMissionProgressAndClaims) {
    auto event = Make(TwoWonWithPass);
    ASSERT_TRUE(event);
    auto listener = std::make_shared<BoardListener>();
    event->Subscribe(listener);
    // Missions 0 and 1 are already won, so the spend moves mission 2 alone and one message is
    // heard.
    SpendCoins(5);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_TRUE(event->ClaimReward(0));
    Frames(2);
    EXPECT_EQ(listener->heard, 2);
    event->Unsubscribe(listener);
    SpendCoins(5);
    EXPECT_EQ(listener->heard, 2);
}

TEST_F(CurrencyChallengeEventTest, UnplayableMissionsAreSkippedAndDoNotHoldTheBoardBack) {
    // Index 1 has a type that cannot be played and index 2 has no reward. Both keep their places,
    // so index 3 still means the fourth mission.
    const char* board = R"({"type": 0, "Pr": "cc_pass", "Ms": [
        {"type": 3, "Co": 5, "Rw": {"type": 0, "A": 10}},
        {"type": 77, "Co": 5, "Rw": {"type": 0, "A": 10}},
        {"type": 3, "Co": 5},
        {"type": 3, "Co": 5, "Rw": {"type": 0, "A": 10}}]})";
    auto event = Make(R"({"Progress": 0, "VIP": true})", board);
    ASSERT_TRUE(event);
    const int start = Coins();
    EXPECT_EQ(CountLogged("it is skipped"), 2);
    EXPECT_FALSE(event->IsPlayable(1));
    EXPECT_FALSE(event->IsPlayable(2));
    EXPECT_EQ(event->Missions()[1], nullptr);
    EXPECT_EQ(event->Missions()[2], nullptr);
    EXPECT_EQ(SavedEntries().size(), 4u);  // alignment kept for the skipped ones
    SpendCoins(5);
    EXPECT_FALSE(event->ClaimReward(2));
    EXPECT_TRUE(event->ClaimReward(0));
    EXPECT_FALSE(event->IsCompleted());
    EXPECT_TRUE(event->ClaimReward(3));
    EXPECT_TRUE(event->IsCompleted());
    EXPECT_EQ(Coins(), start + 20);
}

TEST_F(CurrencyChallengeEventTest, ABoardWithoutMissionsIsNoEventAndKeepsItsState) {
    for (const char* board : {R"({"type": 0, "Pr": "cc_pass"})", R"({"type": 0, "Pr": "cc_pass", "Ms": []})",
                              R"({"type": 0, "Ms": [{"type": 77, "Rw": {"type": 0, "A": 1}}]})"}) {
        SCOPED_TRACE(board);
        // Read is used and not Make, because Initialize throws here and the test must catch it.
        // The saved progress and pass have to outlive that refusal.
        auto event = Read(R"({"Progress": 3, "VIP": true})", board);
        ASSERT_TRUE(event);
        EXPECT_THROW(event->Initialize("E", nullptr, nullptr), std::runtime_error);
        EXPECT_EQ(Stored()->GetInt("Progress"), 3);
        EXPECT_TRUE(Stored()->GetBoolean("VIP").value_or(false));
    }
}

}  // namespace
