/*
 * Checks the two halves of selling a challenge pass: how a product id is turned into pass rewards,
 * and how such a reward writes the pass to its challenge. Resolve picks among the scheduled events
 * by their content, period and saved state, so it has nothing to offer until a schedule is read.
 * The reward knows just the event's name and looks for a place to put the pass when it is
 * executed. A table covers the choice; the later tests build rewards directly and cover the grant,
 * a repeat, a failure and the summary.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/events/GameEventDataManager.h"
#include "game/events/currency/CurrencyChallengePassReward.h"
#include "game/events/currency/CurrencyChallengePassSource.h"
#include "tests/game/events/currency/CurrencyChallengeFixture.h"

namespace {

using currency_testing::CurrencyChallengeFixture;
using game::CurrencyChallengeBoardGameEvent;
using game::CurrencyChallengePassReward;
using game::CurrencyChallengePassSource;
using Names = std::vector<std::string>;

class CurrencyPassSourceTest : public CurrencyChallengeFixture {
protected:
    // The challenges the source grants the id's pass to, in event order.
    static Names PassesFor(const std::string& productId) {
        Names names;
        const auto passes = CurrencyChallengePassSource::Resolve(productId);
        // No answer at all and an answer without passes both come out as an empty list, so rows
        // that expect {} do not tell the two apart.
        if (!passes) return names;
        for (const auto& reward : *passes) {
            auto* pass = dynamic_cast<CurrencyChallengePassReward*>(reward.get());
            // A reward of another type turns into a text that matches no expected event name, so
            // the comparison fails with a readable message instead of a null access.
            names.push_back(pass ? pass->EventName() : "not a pass");
        }
        return names;
    }
    static bool SavedVip(const std::string& name) {
        // A missing state and a state without the key both read as no pass.
        const auto saved = Stored(name);
        return saved && saved->GetBoolean("VIP").value_or(false);
    }
};

// Which scheduled challenges sell "cc_pass" and may still take it.
TEST_F(CurrencyPassSourceTest, OnlyAChallengeThatRunsOrOwesItsEndClaimGetsItsPass) {
    const std::string board = Board;
    const std::string otherPass = R"({"type": 0, "Pr": "other_pass", "Ms": [{"type": 3, "Co": 1, "Rw": {"type": 0, "A": 1}}]})";
    // The clock stands at noon on 2026-03-05, so a start on 03-01 is running and one on 03-07 is
    // still ahead. In the ended rows the first mission decides: Pr 100 with Rw 0 is won and still
    // owed, so the pass is accepted, while Pr 10 with Rw -1 leaves nothing to claim. S 2 refuses
    // the pass even with the same won mission. A held pass does not remove a running challenge
    // from the answer; the reward itself deals with that.
    const struct {
        const char* name;
        std::string start;
        std::string state;
        std::string eventData;
        bool ended;
        Names passes;
    } rows[] = {
        {"running, fresh", "2026-03-01T00:00:00Z", R"({"Progress": 0})", board, false, {"E"}},
        {"running, pass held already", "2026-03-01T00:00:00Z", R"({"Progress": 0, "VIP": true, "S": 1})", board,
         false, {"E"}},
        {"announced, not started", "2026-03-07T00:00:00Z", R"({"Progress": 0})", board, false, {}},
        {"ended, begun, a won mission waits", "2026-03-01T00:00:00Z",
         R"({"Progress": 0, "S": 1, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})", board,
         true, {"E"}},
        {"ended, begun, nothing won", "2026-03-01T00:00:00Z",
         R"({"Progress": 0, "S": 1, "Ms": [{"Pr": 10, "Rw": -1}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})", board,
         true, {}},
        {"ended and closed", "2026-03-01T00:00:00Z",
         R"({"Progress": 0, "S": 2, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})", board,
         true, {}},
        {"another challenge's pass", "2026-03-01T00:00:00Z", R"({"Progress": 0})", otherPass, false, {}},
        {"another kind naming the id", "2026-03-01T00:00:00Z", R"({"Progress": 0})", R"({"type": 3, "Pr": "cc_pass"})",
         false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RestartApp();
        UsePlayer();
        SetNow(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        Definition definition;
        definition.start = row.start;
        definition.state = row.state;
        definition.eventData = row.eventData;
        // The row's name is part of the run id, so no two rows use the same one.
        Schedule({definition}, "run-" + std::string(row.name));
        // Comes after Schedule, so these challenges are set up first and ended afterwards.
        if (row.ended) AfterTheEnd();
        EXPECT_EQ(PassesFor("cc_pass"), row.passes);
    }
}

TEST_F(CurrencyPassSourceTest, TwoChallengesSellingOneIdEachGetAPassAndNothingAnswersBeforeTheSchedule) {
    EXPECT_EQ(PassesFor("cc_pass"), Names{}) << "no schedule read yet";
    Definition first;
    first.name = "A";
    first.eventData = Board;
    // Copied with the same event data, so both challenges sell the same id and differ by name
    // alone.
    Definition second = first;
    second.name = "B";
    Schedule({first, second});
    EXPECT_EQ(PassesFor("cc_pass"), (Names{"A", "B"}));
    EXPECT_EQ(PassesFor(""), Names{});
}

// Without a live event: the state made earlier in this run takes the pass (a later creation uses
// that object, so the store alone would be overwritten), else the saved state does.
TEST_F(CurrencyPassSourceTest, WithoutALiveEventThePassGoesIntoItsStateOnceAndTheNextCreationReadsIt) {
    for (const bool madeBefore : {true, false}) {
        SCOPED_TRACE(madeBefore ? "a state made earlier in this run" : "only the saved state");
        RestartApp();
        UsePlayer();
        framework::CacheSystem::Read<game::PlayerEventsData>()->Remove("E");  // a new player: no pass yet
        // Kept so that the very object made before the grant can be inspected after it.
        std::shared_ptr<CurrencyChallengeBoardGameEvent> earlier;
        if (madeBefore) {
            earlier = Make();
            ASSERT_NE(earlier, nullptr);
        } else {
            // Scheduling without Make() leaves no state object in this run, so the pass can go
            // only to the saved state.
            Schedule({Definition{.eventData = Board}});
        }
        // Built from the event's name directly; the product id and Resolve play no part here.
        auto pass = std::make_shared<CurrencyChallengePassReward>("E");
        pass->Execute(false);
        EXPECT_TRUE(pass->Granted());
        EXPECT_TRUE(SavedVip("E"));
        if (earlier) {
            EXPECT_TRUE(earlier->EventData()->IsVIP()) << "the object a creation takes";
        }

        // Granted() tells about the latest Execute, not the object's whole life: the same reward
        // goes from true to false, and a repeat is no error.
        pass->Execute(false);
        EXPECT_FALSE(pass->Granted()) << "held already";
        EXPECT_TRUE(SavedVip("E"));

        auto created = Make();
        ASSERT_NE(created, nullptr);
        EXPECT_TRUE(created->EventData()->IsVIP());
        int raised = 0;
        // Subscribed after the grant and the creation, so the count covers just what the
        // Purchase() below raises.
        created->PurchaseCompleted.Subscribe([&raised](CurrencyChallengeBoardGameEvent&) { ++raised; });
        EXPECT_FALSE(created->Purchase()) << "the page's Purchase after the grant changes nothing";
        EXPECT_EQ(raised, 0);
    }
}

TEST_F(CurrencyPassSourceTest, APassForAnEventWithoutASavedStateFailsSoTheStoreKeepsThePurchase) {
    Schedule({Definition{.eventData = Board}});
    // The event stays scheduled but has no state to write the pass to. Execute must throw here,
    // unlike for a pass already held, because a quiet return would look like a finished delivery
    // and the paid pass would be lost.
    framework::CacheSystem::Read<game::PlayerEventsData>()->Remove("E");
    auto pass = std::make_shared<CurrencyChallengePassReward>("E");
    EXPECT_THROW(pass->Execute(false), std::runtime_error);
    EXPECT_FALSE(pass->Granted());
}

TEST_F(CurrencyPassSourceTest, APassIsListedInNoSummaryAndDoesNotMergeAcrossEvents) {
    // The key depends on the event: with equal keys the passes of "A" and "B" could be merged into
    // one and a challenge would miss its pass.
    const CurrencyChallengePassReward a("A"), b("B"), alsoA("A");
    EXPECT_FALSE(a.IsListedInSummary());
    EXPECT_NE(a.GetUniqueKey(), b.GetUniqueKey());
    EXPECT_EQ(a.GetUniqueKey(), alsoA.GetUniqueKey());
}

}  // namespace
