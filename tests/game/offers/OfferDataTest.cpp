/*
 * These tests check how one offer record is made, saved, read back and judged. Launch puts the
 * remote entries and the clock in place, InitializeOfferData starts a run for a slot or keeps the
 * saved one, and GetOfferData reads the slot back from CacheSystem. The saved slot is the state
 * that outlives a launch, so tests that launch several times either build on it or delete it
 * first. The last test covers the store view made from the saved slots, which StoreManager asks
 * for discounts.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/json/DateTimeParser.h"
#include "game/offers/BaseOfferData.h"
#include "game/rewards/Reward.h"
#include "game/store/StoreManager.h"
#include "game/offers/OfferFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::OfferManager;

// The month matches the fixture's start clock, so Utc(5, 10, 0) is the time a test begins at
// unless it sets now itself.
DateTime Utc(int day, int hour, int minute, int second = 0) {
    return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Utc);
}

class OfferDataTest : public game_test::OfferFixture {};

// The end itself is outside the run. Without "Du" a run made at 23:50 has 10 minutes, or 600
// seconds, until midnight, and at 00:00:00 it is over. With 60 minutes from 10:00 it still has one
// second at 10:59:59 and none at 11:00.
TEST_F(OfferDataTest, ARunLastsItsMinutesOrUntilTheMidnightAfterItsCreation) {
    const struct {
        const char* name;
        const char* duration;  // the entry's "Du" member, or none
        DateTime created;
        DateTime asked;
        bool running;
        float left;
    } rows[] = {
        {"no duration, created at 23:50", "", Utc(5, 23, 50), Utc(5, 23, 50), true, 600},
        {"no duration, at midnight", "", Utc(5, 23, 50), Utc(6, 0, 0), false, 0},
        {"60 minutes, one second before the end", R"("Du": 60,)", Utc(5, 10, 0), Utc(5, 10, 59, 59), true, 1},
        {"60 minutes, at the end", R"("Du": 60,)", Utc(5, 10, 0), Utc(5, 11, 0), false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Launch starts the clock at now, so the creation time has to be set before it.
        now = row.created;
        // The duration text brings its own trailing comma, so an empty one still leaves valid JSON
        // in front of "Left".
        Launch(std::string(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", )") + row.duration +
               R"( "Left": 1, "Rws": [{"type": 0, "A": 10}]}})");
        // Without this the slot saved by the row before could be taken up as a run that already
        // exists, with its old creation time.
        framework::CacheSystem::Delete("LoggedIn");
        ASSERT_TRUE(manager->InitializeOfferData("LoggedIn"));
        // Only the clock moves here. The record is then read from the saved slot, so the remaining
        // time is worked out from the stored creation time.
        At(row.asked);
        const auto record = OfferManager::GetOfferData("LoggedIn");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->IsRunning(), row.running);
        EXPECT_NEAR(record->RemainingSeconds(), row.left, 0.01);
    }
}

TEST_F(OfferDataTest, ANewRunTakesTheEntryAndTheCatalogueRewardsAndIsSavedUnderItsSlot) {
    Launch(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 30, "Dsc": 40, "Left": 2,
                        "Rws": [{"type": 0, "A": 100}, {"type": 3, "A": 2}]}})");
    const auto record = manager->InitializeOfferData("LoggedIn");
    ASSERT_TRUE(record) << AllLogs();
    EXPECT_EQ(record->Product, "pack");
    EXPECT_EQ(record->Left, 2);
    EXPECT_EQ(record->Discount, 40);
    EXPECT_EQ(record->Duration, 30);
    EXPECT_FALSE(record->Activated);
    EXPECT_EQ(record->CreatedTime, framework::DateTimeParser::To(Utc(5, 10, 0)));
    ASSERT_EQ(record->Rewards.size(), 2u);
    EXPECT_EQ(record->Rewards[0]->Amount, 100);
    const auto saved = OfferManager::GetOfferData("LoggedIn");
    ASSERT_TRUE(saved);
    // Comparing the whole JSON catches a member that is lost on the way through the cache, even
    // one not checked above.
    EXPECT_EQ(saved->ToJson(), record->ToJson());
    // The third name given for offer_plain in the fixture decides which class a saved slot is read
    // back as.
    EXPECT_TRUE(dynamic_cast<game::DefaultOfferData*>(saved.get()));
}

TEST_F(OfferDataTest, ARunningRunKeepsItsStateUntilTheEntrysDurationEndsIt) {
    Launch(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 120, "Left": 3, "Rws": []}})");
    // Both changes have to reach the saved slot, because the next Launch resets the static state
    // and builds a new manager. The second one is made on a fresh read, which must already hold
    // Left 1.
    manager->InitializeOfferData("LoggedIn")->SetLeft(1);
    OfferManager::GetOfferData("LoggedIn")->SetActivated(true);

    // The run is 45 minutes old and its entry allows 120, so it is still going and the entry's
    // Left of 3 must not replace the saved 1.
    now = Utc(5, 10, 45);
    Launch(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 120, "Left": 3, "Rws": []}})");
    auto kept = manager->InitializeOfferData("LoggedIn");
    EXPECT_EQ(kept->Left, 1) << "a running run keeps its purchases";
    EXPECT_TRUE(kept->Activated);

    // The remote duration shrinks below the run's age: a new run starts now.
    Launch(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 30, "Left": 3, "Rws": []}})");
    // The slot was saved with 120 minutes, yet the entry's 30 decides: 10:00 plus 30 minutes is
    // 10:30, which has passed at 10:45.
    auto renewed = manager->InitializeOfferData("LoggedIn");
    EXPECT_EQ(renewed->Left, 3);
    EXPECT_FALSE(renewed->Activated);
    EXPECT_EQ(renewed->CreatedTime, framework::DateTimeParser::To(Utc(5, 10, 45)));
    EXPECT_EQ(OfferManager::GetOfferData("LoggedIn")->Left, 3);
}

// An entry's own "L" is compared with the player's level, and reaching it is enough. Without "L"
// the rule's StartLevel takes its place, so level 12 passes a start level of 12 and level 11 does
// not.
TEST_F(OfferDataTest, AvailabilityNeedsPurchasesLeftTheLevelAndTheSwitch) {
    const struct {
        const char* name;
        const char* entry;
        const char* rules;
        int level;
        bool available;
    } rows[] = {
        {"no purchases left", R"("Left": 0, "L": 1)", R"({"Offers": {}})", 6, false},
        {"at its level", R"("Left": 1, "L": 6)", R"({"Offers": {}})", 6, true},
        {"below its level", R"("Left": 1, "L": 7)", R"({"Offers": {}})", 6, false},
        {"switched off", R"("Left": 1, "En": false)", R"({"Offers": {}})", 6, false},
        {"no level: the rule's start level, reached", R"("Left": 1)", R"({"Offers": {"StartLevel": 12}})", 12, true},
        {"no level: the rule's start level, not reached", R"("Left": 1)", R"({"Offers": {"StartLevel": 12}})", 11,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A run kept from the previous row would bring its old Left with it, such as the 0 of the
        // first row.
        framework::CacheSystem::Delete("LoggedIn");
        game::User::SetLevel(row.level);
        Launch(std::string(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", )") + row.entry + R"(, "Rws": []}})",
               row.rules);
        const auto record = manager->InitializeOfferData("LoggedIn");
        // A record is made even when the offer can't be sold. Callers have to ask IsAvailable and
        // not take a record as a yes.
        ASSERT_TRUE(record);
        EXPECT_EQ(record->IsAvailable(), row.available);
    }
}

// "Cos" gives the number of rewards for each product except the last, which takes what remains.
// With 7 rewards and counts 2 and 3, the products get amounts 1-2, 3-5 and 6-7.
TEST_F(OfferDataTest, AChooseOneOfferSplitsItsRewardsByCounts) {
    Launch(R"({"trio": {"I": "LoggedIn2", "As": "offer_choose_one", "Left": 3, "Prs": ["c1", "c2", "c3"],
                        "Cos": [2, 3], "Dscs": [0, 20, 40],
                        "Rws": [{"type": 0, "A": 1}, {"type": 0, "A": 2}, {"type": 0, "A": 3}, {"type": 0, "A": 4},
                                {"type": 0, "A": 5}, {"type": 0, "A": 6}, {"type": 0, "A": 7}]}})");
    const auto record = std::dynamic_pointer_cast<game::ChooseOneOfferData>(manager->InitializeOfferData("LoggedIn2"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Column, 2);
    EXPECT_EQ(record->Discounts, (std::vector<int>{0, 20, 40}));
    auto amounts = [](const std::vector<std::shared_ptr<game::Reward>>& rewards) {
        std::vector<int> out;
        for (const auto& reward : rewards) out.push_back(reward->Amount);
        return out;
    };
    EXPECT_EQ(amounts(record->GetProductRewards(0)), (std::vector<int>{1, 2}));
    EXPECT_EQ(amounts(record->GetProductRewards(1)), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(amounts(record->GetProductRewards(2)), (std::vector<int>{6, 7}));
    // Looking up by product id goes by its place in "Prs": c2 is second, so it gets the same slice
    // as index 1.
    EXPECT_EQ(amounts(record->GetRewardsOf("c2")), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(record->IsPurchase("c3"));
    // The entry's own key counts as a purchase of this offer too, although it isn't listed in
    // "Prs".
    EXPECT_TRUE(record->IsPurchase("trio"));
    EXPECT_FALSE(record->IsPurchase("pack"));
    // The saved copy reads back as a choose-one record.
    EXPECT_TRUE(std::dynamic_pointer_cast<game::ChooseOneOfferData>(OfferManager::GetOfferData("LoggedIn2")));
}

// Each row pairs one broken entry with a good one in another slot, so a failure that stopped the
// whole loop would show. The count rows fail because two counts face one product, and because 2 +
// 2 rewards are asked for where one exists.
TEST_F(OfferDataTest, BadInputLeavesOnlyThatSlotWithoutAnOffer) {
    const struct {
        const char* name;
        const char* entry;
    } rows[] = {
        {"no Left", R"("I": "LoggedIn", "As": "offer_plain", "Rws": [])"},
        {"counts longer than the products",
         R"("I": "LoggedIn", "As": "offer_choose_one", "Left": 1, "Prs": ["a"], "Cos": [1, 1], "Rws": [{"type": 0, "A": 1}, {"type": 0, "A": 1}])"},
        {"counts beyond the rewards",
         R"("I": "LoggedIn", "As": "offer_choose_one", "Left": 1, "Prs": ["a", "b"], "Cos": [2, 2], "Rws": [{"type": 0, "A": 1}])"},
        {"an unknown look", R"("I": "LoggedIn", "As": "offer_gold", "Left": 1, "Rws": [])"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both slots are emptied so that what is found afterwards was made by this row's
        // CreateOffers.
        framework::CacheSystem::Delete("LoggedIn");
        framework::CacheSystem::Delete("LoggedIn2");
        Launch(std::string(R"({"bad": {)") + row.entry +
               R"(}, "good": {"I": "LoggedIn2", "As": "offer_plain", "Left": 1, "Rws": []}})");
        // Launch may have logged something itself. Clearing after it ties the final log check to
        // CreateOffers.
        logs.clear();
        manager->CreateOffers();
        EXPECT_FALSE(OfferManager::GetOfferData("LoggedIn"));
        EXPECT_FALSE(manager->Controller("LoggedIn"));
        EXPECT_TRUE(manager->Controller("LoggedIn2"));
        EXPECT_FALSE(logs.empty());
    }
}

TEST_F(OfferDataTest, ASavedSlotThatDoesNotParseReadsAsNoOfferWithALogLine) {
    // With no remote entries, the reads below depend on the saved text alone.
    Launch("{}");
    framework::CacheSystem::Save("LoggedIn", R"({"As": "offer_plain", "Left": "many"})");
    EXPECT_FALSE(OfferManager::GetOfferData("LoggedIn"));
    EXPECT_TRUE(Logged("cannot be read"));
    // This text has a valid Left, so the look is what makes the read fail.
    framework::CacheSystem::Save("LoggedIn", R"({"As": "offer_gold", "Left": 1})");
    EXPECT_FALSE(OfferManager::GetOfferData("LoggedIn")) << "a look that is not loaded";
}

TEST_F(OfferDataTest, TheCachedViewHoldsEachProductOnceAndDecidesTheOfferDiscounts) {
    Launch(R"({"A": {"I": "LoggedIn", "As": "offer_plain", "Dsc": 10, "Left": 1, "Rws": []},
               "B": {"I": "LoggedIn2", "As": "offer_plain", "Dsc": 30, "Left": 1, "Rws": []}})");
    EXPECT_FALSE(OfferManager::GetStore());
    EXPECT_EQ(game::StoreManager::GetDiscount("Offers", "B"), 30) << "nothing cached: the remote discount";

    // Saving one slot is enough to switch the discount lookup from the remote entries to the
    // cached view. B then gives 0, although its remote entry still says 30.
    manager->InitializeOfferData("LoggedIn");
    EXPECT_EQ(game::StoreManager::GetDiscount("Offers", "A"), 10);
    EXPECT_EQ(game::StoreManager::GetDiscount("Offers", "B"), 0) << "the cached view knows only A";

    // Two slots with one product: the later slot's values.
    framework::CacheSystem::Save("LoggedIn3", R"({"I": "LoggedIn3", "As": "offer_plain", "Product": "A",
                                                 "Dsc": 55, "Left": 1})");
    // The slot was written straight to the cache without the manager, and the view must still
    // include it. LoggedIn and LoggedIn3 both sell A, so they fold into one entry, with 55
    // replacing 10.
    const auto view = OfferManager::GetStore();
    ASSERT_TRUE(view);
    const auto offers = view->GetData("Offers");
    ASSERT_TRUE(offers);
    EXPECT_EQ(offers->BaseData()->Count(), 1u);
    EXPECT_EQ(game::StoreManager::GetDiscount("Offers", "A"), 55);
}

}  // namespace
