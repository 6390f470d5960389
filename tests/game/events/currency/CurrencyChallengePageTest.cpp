/*
 * Drives the currency challenge's page from the outside: a test makes an event from a JSON player
 * state, and a JSON board if the fixture's own will not do, opens a page on it, then presses rows
 * or raises the buy button's signals. It reads the outcome from the widgets, the coins, the saved
 * entries and the log. Progress, claims and the pass belong to the event and not to the page, so
 * several tests open a second page on the same event to see what it rebuilds. Tests that loop over
 * a table call FreshRun for each row, so that one case does not leak into the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/json/Json.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/purchasing/PurchaseReasons.h"
#include "engine/ui/CanvasGroup.h"
#include "game/events/EventVisualData.h"
#include "game/events/missions/BaseMission.h"
#include "game/events/ui/BaseEventHelpedPopupItem.h"
#include "game/rewards/RewardType.h"
#include "tests/game/events/currency/CurrencyChallengePageFixture.h"

namespace {

using currency_testing::BoardListener;
using currency_testing::CurrencyChallengePageFixture;
using game::CurrencyChallengeEventPopupItem;
using game::RewardType;

// Five coin missions of 100 paying 10, 20, ... 50: 0 and 2 won, 1 and 4 open, 3 claimed.
constexpr const char* FiveBoard = R"({"type": 0, "Pr": "cc_pass", "Dsc": 40, "Ms": [
    {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 10}},
    {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 20}},
    {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 30}},
    {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 40}},
    {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 50}}]})";
// In a saved entry "Pr" is the progress and "Rw" the state of the reward: -1 while the mission is
// open, 0 once it is won but not claimed, 1 after the claim. "VIP" says the pass is held; a state
// without it starts locked.
constexpr const char* FiveMixed = R"({"Progress": 1, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 40, "Rw": -1},
    {"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 1}, {"Pr": 0, "Rw": -1}]})";
// The fixture's board (missions 0 and 1 of 100, 2 a VIP one) with both coin missions won.
constexpr const char* TwoWon = R"({"Progress": 0, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}]})";

class CurrencyChallengePageTest : public CurrencyChallengePageFixture {};

// Won missions come first with the higher index on top (2, 0), then the open ones in board order
// (1, 4), then the claimed one (3). Mission 1 has the most progress of the open ones, but it leads
// mission 4 by its index as well, so the order here does not tell the two apart.
TEST_F(CurrencyChallengePageTest, RowsStandWonFirstLatestOnTopThenOpenThenClaimed) {
    auto event = Make(FiveMixed, FiveBoard);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page && page->IsListBuilt());
    EXPECT_EQ(RowOrder(*page), (std::vector<int>{2, 0, 1, 4, 3}));

    const struct {
        int index;
        bool claim, claimed;
        std::string progress;
    } rows[] = {{0, true, false, "100/100"}, {1, false, false, "40/100"}, {2, true, false, "100/100"},
                {3, false, true, "100/100"}, {4, false, false, "0/100"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        auto* view = Row(*page, row.index);
        ASSERT_TRUE(view);
        EXPECT_EQ(Shown(view->claimButton), row.claim);
        EXPECT_EQ(Shown(view->claimedText), row.claimed);
        EXPECT_FALSE(Shown(view->lockedObject)) << "the pass is bought";
        EXPECT_EQ(view->progressText->GetText(), row.progress);
        // FiveBoard pays 10 more for each mission, so the amount follows from the index: mission 3
        // gives 10 * (3 + 1) and reads "x40".
        EXPECT_EQ(view->rewardText->GetText(), "x" + std::to_string(10 * (row.index + 1)));
        EXPECT_EQ(Shown(view->container), !row.claim && !row.claimed) << "a done row hides its bar";
        // Both sides are bools, so this fails in either direction: a done row without the claimed
        // background, or an open row that wears it.
        EXPECT_EQ(view->mainBG->GetSprite() == view->claimedBG, row.claim || row.claimed);
        // A claimed row dims in two places, the fader's alpha and the alpha of the tile image's
        // own colour, so each is checked by itself.
        EXPECT_FLOAT_EQ(view->fader->Alpha(), row.claimed ? 0.6f : 1.0f);
        EXPECT_FLOAT_EQ(view->darkerImage->GetColor().a, row.claimed ? 0.6f : 1.0f);
    }
    EXPECT_FALSE(Shown(page->iapButton)) << "nothing left to buy";
}

TEST_F(CurrencyChallengePageTest, WithoutThePassAClaimIsLockedAndPaysNothing) {
    auto event = Make(TwoWon);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    EXPECT_EQ(RowOrder(*page), (std::vector<int>{1, 0, 2}));
    const int coins = Coins();
    // Missions 0 and 1 are both won, so only the missing pass stands between the press and the
    // coins. Each press logs one "Locked!", which makes the two counted below.
    for (int index : {0, 1}) {
        auto* row = Row(*page, index);
        EXPECT_TRUE(row->Locked());
        EXPECT_TRUE(Shown(row->lockedObject));
        Press(row);
    }
    EXPECT_FALSE(Row(*page, 2)->ClaimButton()->GetGameObject().ActiveSelf()) << "an open mission";
    // The lock follows the pass and not the mission's state, so an open row is locked too, though
    // it has no claim button to press.
    EXPECT_TRUE(Row(*page, 2)->Locked());
    EXPECT_EQ(CountLogged("Locked!"), 2);
    EXPECT_EQ(Coins(), coins);
    // An entry reads as progress/reward. Both won missions keep their 0, so a press on a locked
    // row does not use up the claim and it can still be made once the pass is bought.
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"100/0", "100/0", "0/-1"}));
    EXPECT_TRUE(Shown(page->iapButton));
}

TEST_F(CurrencyChallengePageTest, BuyingThePassUnlocksTheRowsAndTheirClaimsPayAtOnce) {
    auto event = Make(TwoWon);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    game::PurchasedButton* buy = page->Button();
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->ProductId(), "cc_pass");
    ASSERT_TRUE(buy->Rewards());
    EXPECT_TRUE(buy->Rewards()->empty()) << "the pass is granted by the event, not by rewards";
    EXPECT_EQ(buy->Text(), currency_testing::CatalogueStore::Price);
    EXPECT_TRUE(buy->Interactable());

    // The store answers the purchase; the store's own grant may have set the pass already.
    buy->Completed.Raise(*buy);
    // The second raise finds the pass already granted and must change nothing, so that it does not
    // matter which of the two grants comes first.
    buy->Completed.Raise(*buy);
    EXPECT_TRUE(event->EventData()->IsVIP());
    EXPECT_FALSE(Shown(page->iapButton));
    for (int index : {0, 1, 2}) EXPECT_FALSE(Row(*page, index)->Locked()) << index;
    EXPECT_FALSE(Shown(Row(*page, 0)->lockedObject));

    // Subscribed only after the purchase, so the count below holds what the claim announces and
    // nothing from the buying.
    auto listener = std::make_shared<BoardListener>();
    event->Subscribe(listener);
    const int coins = Coins();
    auto* row = Row(*page, 1);
    Press(row);
    // Mission 1 pays 20. Coins, saved coins and the saved entry are read before the test steps any
    // frames of its own, so the payment may not wait for an animation or a later save.
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(SavedCoins(), coins + 20);
    EXPECT_EQ(SavedEntries(), (std::vector<std::string>{"100/0", "100/1", "0/-1"}));
    EXPECT_FALSE(Shown(row->claimButton));
    EXPECT_TRUE(Shown(row->claimedText));
    EXPECT_FLOAT_EQ(row->fader->Alpha(), 0.6f);
    EXPECT_EQ(row->mainBG->GetSprite(), row->claimedBG);
    // The listener is given two frames before its count is read, as the news of a claim need not
    // arrive within the press itself.
    Frames(2);
    EXPECT_EQ(listener->heard, 1);

    // A second press of the same button (its tap already on its way) does nothing.
    row->OnClaimButtonPressed();
    Frames(2);
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(event->ClaimIndex(), 1);
    EXPECT_EQ(listener->heard, 1);
    event->Unsubscribe(listener);
}

TEST_F(CurrencyChallengePageTest, ThePassCountsForAPurchaseMissionOnTheOpenPageAndWhenItIsBuiltAgain) {
    const char* board = R"({"type": 0, "Pr": "cc_pass", "Ms": [
        {"type": 2, "Co": 1, "Rw": {"type": 0, "A": 30}},
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 20}},
        {"type": 2, "Co": 2, "Rw": {"type": 0, "A": 40}}]})";
    // The state has no "Ms", so every mission starts with no progress, as the "0/1" and "0/2"
    // below show.
    auto event = Make(R"({"Progress": 0})", board);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    EXPECT_EQ(Row(*page, 0)->progressText->GetText(), "0/1");
    EXPECT_EQ(Row(*page, 2)->progressText->GetText(), "0/2");
    // The button's grant comes before the store's broadcast that the missions count.
    page->Button()->Completed.Raise(*page->Button());
    // One delivery counts once for each purchase mission: mission 0 goes from 0/1 to 1/1 and is
    // won, mission 2 from 0/2 to 1/2 and stays open, and the coin mission does not move. The open
    // page has to follow without being built again.
    catalogue.Deliver("cc_pass");
    EXPECT_TRUE(event->Missions()[0]->IsCompleted());
    EXPECT_EQ(Row(*page, 0)->progressText->GetText(), "1/1");
    EXPECT_FLOAT_EQ(Row(*page, 0)->progress->Value(), 1.0f);
    EXPECT_TRUE(Shown(Row(*page, 0)->claimButton)) << "a mission the purchase won can be claimed at once";
    EXPECT_EQ(Row(*page, 2)->progressText->GetText(), "1/2");
    EXPECT_FALSE(Shown(Row(*page, 2)->claimButton));
    EXPECT_EQ(Row(*page, 1)->progressText->GetText(), "0/100");
    {
        const int coins = Coins();
        Press(Row(*page, 0));
        EXPECT_EQ(Coins(), coins + 30);
    }

    // The first page's rows are gone; a later purchase reaches only the new page's rows.
    page = Open(event);
    ASSERT_TRUE(page);
    // Delivering the same product again still counts as a purchase, so mission 2 goes from 1/2 to
    // 2/2 although the pass is already held.
    catalogue.Deliver("cc_pass");
    EXPECT_EQ(Row(*page, 2)->progressText->GetText(), "2/2");
    EXPECT_TRUE(Shown(Row(*page, 2)->claimButton));
    const int coins = Coins();
    Press(Row(*page, 2));
    EXPECT_EQ(Coins(), coins + 40);
}

TEST_F(CurrencyChallengePageTest, APurchaseMissionWonBeforeThePageOpensShowsItsClaim) {
    const char* board = R"({"type": 0, "Pr": "cc_pass", "Ms": [
        {"type": 2, "Co": 1, "Rw": {"type": 0, "A": 30}},
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 20}}]})";
    auto event = Make(R"({"Progress": 0})", board);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    page->Button()->Completed.Raise(*page->Button());
    catalogue.Deliver("cc_pass");

    // The purchase went through the first page. This second one has to take the won mission from
    // the event, place it above the open one and offer its claim.
    page = Open(event);
    ASSERT_TRUE(page);
    EXPECT_EQ(Row(*page, 0)->progressText->GetText(), "1/1");
    EXPECT_EQ(RowOrder(*page), (std::vector<int>{0, 1}));
    const int coins = Coins();
    Press(Row(*page, 0));
    EXPECT_EQ(Coins(), coins + 30);
}

TEST_F(CurrencyChallengePageTest, AFailedPurchaseLogsInRedAndChangesNothing) {
    auto event = Make(TwoWon);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    game::PurchasedButton* buy = page->Button();
    // Raised on the button directly, so no store is involved. The log line must carry the reason's
    // name, and the pass, the buy button and the locks must stay as they were.
    buy->Failed.Raise(engine::sdk::PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(CountLogged("GameEvent_PurchaseFailed -- reason: " +
                          std::string(engine::sdk::NameOf(engine::sdk::PurchaseFailureReason::PaymentDeclined))),
              1);
    EXPECT_FALSE(event->EventData()->IsVIP());
    EXPECT_TRUE(Shown(page->iapButton));
    EXPECT_TRUE(Row(*page, 0)->Locked());
}

TEST_F(CurrencyChallengePageTest, TheLastClaimWithThePassShowsCompleted) {
    // Missions 0 and 2 are claimed already, so the claim of mission 1 is the one that completes
    // the board.
    auto event = Make(R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 1}, {"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 1}]})");
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    EXPECT_FALSE(Shown(page->endContainer));
    Press(Row(*page, 1));
    EXPECT_TRUE(event->IsCompleted());
    // The same page has to switch over to its end container after the claim; it is not opened
    // again here.
    EXPECT_TRUE(Shown(page->endContainer));
    EXPECT_EQ(page->endedTitle->GetText(), "Completed");
    EXPECT_FALSE(Shown(page->missions));
}

TEST_F(CurrencyChallengePageTest, AnEndedOrCompleteBoardShowsOnlyTheEndContainer) {
    // The first two cases owe different things for the same two won missions: without the pass
    // nothing can be claimed and the button says "Close", with it the rewards are still due and it
    // says "Claim". The third has not ended, so its title comes from the claims alone.
    const struct {
        const char* name;
        const char* state;
        bool ended;
        const char* title;
        const char* button;
    } rows[] = {
        {"ended without the pass", TwoWon, true, "Ended", "Close"},
        {"ended owing two with the pass",
         R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}]})", true,
         "Ended", "Claim"},
        {"every mission claimed with the pass",
         R"({"Progress": 3, "VIP": true, "Ms": [{"Pr": 100, "Rw": 1}, {"Pr": 100, "Rw": 1}, {"Pr": 100, "Rw": 1}]})", false,
         "Completed", "Close"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the end reached by the case before; otherwise the last case, which must still be
        // running, would show "Ended" in place of "Completed".
        FreshRun();
        if (row.ended) AfterTheEnd();
        auto event = Make(row.state);
        ASSERT_TRUE(event);
        CurrencyChallengeEventPopupItem* page = Open(event);
        ASSERT_TRUE(page);
        EXPECT_TRUE(Shown(page->endContainer));
        EXPECT_EQ(page->endedTitle->GetText(), row.title);
        EXPECT_EQ(page->endedDescription->GetText(), CurrencyChallengeEventPopupItem::EndedDescription);
        EXPECT_FALSE(Shown(page->missions));
        EXPECT_FALSE(Shown(page->missionTimer));
        EXPECT_FALSE(Shown(page->iapButton));
        EXPECT_FALSE(Shown(page->closeButton));
        EXPECT_FALSE(page->IsListBuilt()) << "no board is built for a done event";
        // The usual close button is hidden on a done event, so this button has to be there with
        // the text that fits the case.
        EXPECT_TRUE(Shown(page->startButton));
        EXPECT_EQ(page->buttonText->GetText(), row.button);
    }
}

TEST_F(CurrencyChallengePageTest, TheBadgeShowsTheDiscountAndItsText) {
    // The percent sign stands before the number, so 35 reads "%35". A board without "DscT" falls
    // back to "OFF", and a discount of 0 still fills the badge with "%0".
    const struct {
        const char* board;
        const char* percent;
        const char* text;
    } rows[] = {
        {R"({"type": 0, "Pr": "cc_pass", "Dsc": 0, "Ms": [{"type": 3, "Co": 5, "Rw": {"type": 0, "A": 1}}]})", "%0", "OFF"},
        {R"({"type": 0, "Pr": "cc_pass", "Dsc": 35, "DscT": "35% off", "Ms": [{"type": 3, "Co": 5, "Rw": {"type": 0, "A": 1}}]})",
         "%35", "35% off"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.percent);
        FreshRun();
        auto event = Make(R"({"Progress": 0})", row.board);
        ASSERT_TRUE(event);
        CurrencyChallengeEventPopupItem* page = Open(event);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->discountText->GetText(), row.percent);
        EXPECT_EQ(page->discountStringText->GetText(), row.text);
    }
}

TEST_F(CurrencyChallengePageTest, EarnUpToSumsWhatTheUnclaimedMissionsStillPay) {
    const char* board = R"({"type": 0, "Pr": "cc_pass", "Ms": [
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 10}},
        {"type": 3, "Co": 100, "Rw": {"type": 3, "A": 2}},
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 30}},
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 40}}]})";
    auto event = Make(R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1},
        {"Pr": 100, "Rw": 1}, {"Pr": 5, "Rw": -1}]})", board);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    // Won but unclaimed counts as well as open: 10 from mission 0 and 40 from mission 3 make 50
    // coins, while mission 2's 30 is claimed and left out. Mission 1 adds the 2 hints. Amounts are
    // summed by reward type, so coins and hints never mix.
    EXPECT_EQ(page->EarnUpTo(), (std::map<RewardType, int>{{RewardType::Coin, 50}, {RewardType::Hint, 2}}));
    EXPECT_EQ(page->earnUpToText->GetText(), "Earn up to: Coin x50  Hint x2");
    // Claiming mission 0 takes its 10 off the sum, 50 - 10 = 40, and the text on the open page
    // must change with it.
    Press(Row(*page, 0));
    EXPECT_EQ(page->EarnUpTo(), (std::map<RewardType, int>{{RewardType::Coin, 40}, {RewardType::Hint, 2}}));
    EXPECT_EQ(page->earnUpToText->GetText(), "Earn up to: Coin x40  Hint x2");
}

TEST_F(CurrencyChallengePageTest, UnplayableMissionsGetNoRowAndTheBoardPlaysOn) {
    // Mission 1 has a type the game does not play and mission 2 has no reward. Both are saved as
    // won, so a row for either would show up as claimable.
    const char* board = R"({"type": 0, "Pr": "cc_pass", "Ms": [
        {"type": 3, "Co": 5, "Rw": {"type": 0, "A": 10}},
        {"type": 77, "Co": 5, "Rw": {"type": 0, "A": 10}},
        {"type": 3, "Co": 5},
        {"type": 3, "Co": 5, "Rw": {"type": 0, "A": 15}}]})";
    auto event = Make(R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 5, "Rw": 0}, {"Pr": 5, "Rw": 0}, {"Pr": 5, "Rw": 0},
        {"Pr": 0, "Rw": -1}]})", board);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page);
    // The list keeps four places and leaves the two unplayable ones null, so a row's index stays
    // the mission's index. Code that walks the items has to expect null.
    ASSERT_EQ(page->missions->Items().size(), 4u);
    EXPECT_FALSE(Row(*page, 1));
    EXPECT_FALSE(Row(*page, 2));
    EXPECT_EQ(RowOrder(*page), (std::vector<int>{0, 3}));
    // Only missions 0 and 3 count, 10 + 15 = 25; the 10 that mission 1 names is not promised, as
    // it can't be claimed.
    EXPECT_EQ(page->EarnUpTo(), (std::map<RewardType, int>{{RewardType::Coin, 25}}));
    const int coins = Coins();
    Press(Row(*page, 0));
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_FALSE(Shown(page->endContainer)) << "mission 3 is still open";
    // Mission 3 needs 5, so this wins it. The total expected below is coins + 10 + 15 with nothing
    // taken off, so SpendCoins moves the missions without lowering the balance that Coins reads.
    SpendCoins(5);
    // Its claim button shows when the page is built again.
    page = Open(event);
    ASSERT_TRUE(page);
    // Mission 3 is now won and mission 0 claimed, so the two rows have changed places since the
    // first page.
    EXPECT_EQ(RowOrder(*page), (std::vector<int>{3, 0}));
    Press(Row(*page, 3));
    EXPECT_EQ(Coins(), coins + 10 + 15);
    EXPECT_TRUE(event->IsCompleted()) << "the skipped missions do not hold the board back";
    EXPECT_TRUE(Shown(page->endContainer));
}

}  // namespace

namespace {

TEST_F(CurrencyChallengePageTest, APassTheStoreCannotSellLeavesTheBuyButtonDisabledWithALogLine) {
    const struct {
        const char* name;
        const char* board;
        const char* logged;
    } rows[] = {
        {"no \"Pr\"", R"({"type": 0, "Ms": [{"type": 3, "Co": 5, "Rw": {"type": 0, "A": 1}}]})",
         "names no VIP pass"},
        {"a \"Pr\" the store does not list",
         R"({"type": 0, "Pr": "unlisted_pass", "Ms": [{"type": 3, "Co": 5, "Rw": {"type": 0, "A": 1}}]})",
         "does not sell the VIP pass \"unlisted_pass\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshRun();
        // Cleared for each case, so that the count of 1 below is that case's own line.
        logs.clear();
        auto event = Make(R"({"Progress": 0})", row.board);
        ASSERT_TRUE(event);
        CurrencyChallengeEventPopupItem* page = Open(event);
        ASSERT_TRUE(page);
        EXPECT_TRUE(Shown(page->iapButton));
        // The button stays in view but can't be pressed. A missing name and an unlisted one are
        // logged with different words, so the log tells a mistake in the board from one in the
        // catalogue.
        EXPECT_FALSE(page->Button()->Interactable());
        EXPECT_EQ(CountLogged(row.logged), 1);
        EXPECT_TRUE(page->IsListBuilt()) << "the board plays on";
    }
}

}  // namespace

namespace {

// The shipped look names templates the game registers, and the page's template sets every
// reference the page needs.
TEST_F(CurrencyChallengePageTest, TheShippedLookNamesTheRegisteredPageButtonAndHelpPage) {
    // Reads the look from the source assets and not from a test double, so a template name that is
    // misspelled or was renamed in the JSON alone fails here.
    const auto text = engine::Files::ReadAllText(std::string(QUADRELLE_SOURCE_ASSETS) +
                                                 "/bundles/looks/Events/CurrencyChallenge.json");
    const game::EventVisualData look = game::EventVisualData::FromJson(engine::json::Value::parse(text));
    for (const std::string& name : {look.item, look.button, look.helped})
        EXPECT_NE(engine::Resources::LoadPrefab(name), nullptr) << name;

    engine::GameObject* made = engine::Instantiate(*engine::Resources::LoadPrefab(look.item), popups);
    auto* page = made->GetComponent<CurrencyChallengeEventPopupItem>();
    ASSERT_TRUE(page);
    // A template reference that was never set is null, and a test that doesn't touch it would not
    // notice. Each line joins several with &&, so a failure names the group and not the one that
    // is missing.
    EXPECT_TRUE(page->missions && page->missionsFitter && page->missionsLayout && page->missionsScrollView);
    EXPECT_TRUE(page->iapButton && page->iapButton->priceText);
    EXPECT_TRUE(page->missionTimer && page->endContainer && page->endedTitle && page->discountText);
    EXPECT_TRUE(page->startButton && page->closeButton && page->helpButton && page->timerText);
    EXPECT_TRUE(page->missions->progressParent);
    // Follows the template name the page itself holds, so the row checked below is the one its
    // list would make.
    const engine::Prefab* row = engine::Resources::LoadPrefab(page->missions->rowTemplate);
    ASSERT_TRUE(row);
    auto* mission = engine::Instantiate(*row, popups)->GetComponent<game::CurrencyChallengeMissionComponent>();
    ASSERT_TRUE(mission);
    EXPECT_TRUE(mission->progress && mission->progressText && mission->missionTitleText && mission->rewardImage &&
                mission->rewardText && mission->mainBG && mission->claimedBG && mission->claimedText &&
                mission->darkerImage && mission->darkerNormal && mission->darkerClaim && mission->fader);
    EXPECT_TRUE(engine::Instantiate(*engine::Resources::LoadPrefab(look.helped), popups)
                    ->GetComponent<game::BaseEventHelpedPopupItem>());
}

}  // namespace

namespace {

// A row on its own: its claim is raised once however often it is pressed, and only unlocked.
TEST_F(CurrencyChallengePageTest, ARowRaisesItsClaimOnceAndNotWhileLocked) {
    auto event = Make(R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}, {"Pr": 0, "Rw": -1}]})");
    ASSERT_TRUE(event);
    engine::GameObject* made = engine::Instantiate(*engine::Resources::LoadPrefab("CurrencyChallengeMission"), popups);
    auto* row = made->GetComponent<game::CurrencyChallengeMissionComponent>();
    ASSERT_TRUE(row);
    row->Initialize(event->Missions()[0], 0, false);
    std::vector<int> raised;
    // The subscriber only records the index and claims nothing, so the mission stays won and can't
    // be what stops a second claim; the row has to remember that it has already raised one.
    row->OnMissionRewardClaim.Subscribe([&raised](int index) { raised.push_back(index); });
    row->SetLockStatus(true);
    Press(row);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(CountLogged("Locked!"), 1);
    // The refused press must not count as the row's one claim, or unlocking it would leave a
    // reward that can never be taken.
    row->SetLockStatus(false);
    Press(row);
    Press(row);
    // Two presses, one signal: the list holds a single element, and its value 0 is the index given
    // to Initialize.
    EXPECT_EQ(raised, std::vector<int>{0}) << "the entry is still won: nothing claimed it here";
    EXPECT_EQ(CountLogged("Locked!"), 1);
}

}  // namespace
