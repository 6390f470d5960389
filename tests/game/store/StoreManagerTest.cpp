/*
 * Checks how StoreManager turns the "Stores" text of the remote configuration into reward lists
 * and discounts. The tests feed a blob through Stores(), which clears the run's static state,
 * installs the services again and has RemoteConfig prepare the text; they then question
 * StoreManager's static functions and compare the answers as short strings or numbers. The clock
 * is pinned to one UTC moment, because the offers in the blob are keyed by date. Warnings count as
 * part of the behaviour, so the captured log is checked next to the values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/rewards/Reward.h"
#include "game/startup/GameFixture.h"
#include "game/store/StoreManager.h"

namespace {

using game::StoreManager;

// The rewards as "Coin 100, Hint 2".
std::string Describe(const std::vector<std::shared_ptr<game::Reward>>& rewards) {
    // An empty list gives an empty string, which is what the row "no store lists it" compares
    // with. The separator goes in front of the second and later rewards only.
    std::string text;
    for (const auto& reward : rewards) {
        if (!text.empty()) text += ", ";
        text += reward->GetID() + " " + std::to_string(reward->Amount);
    }
    return text;
}

class StoreManagerTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::TimerController::Instance()->Initialize(
            engine::DateTime(2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc));
        game::RemoteConfig::SetService(&remote);
    }
    // A fresh run over this "Stores" blob.
    void Stores(const std::string& blob) {
        // The reset has to come first, since the lines below put back what it clears. A blob that
        // was read is kept for the run, so without it the second row of a table would still be
        // answered from the first row's blob.
        framework::StaticState::ResetAll();
        game::DeviceStore::Install(store);
        game::LoadingManager::InitCacheSystem();
        game::RemoteConfig::SetService(&remote);
        // The date must stay in step with the blobs: the offers row lists its product under
        // "2026-03-05" and would lose it on another day.
        game::TimerController::Instance()->Initialize(
            engine::DateTime(2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc));
        // The whole map is replaced, not just one key, and this happens before PrepareStores,
        // which reads it.
        remote.values = {{"Stores", blob}};
        game::RemoteConfig::PrepareStores();
    }

    game_test::FakeRemoteConfig remote;
};

// Traced for the entry that is not an object: "Coins" lists "pack" as 12, so a warning is logged
// and the search moves on to "Bundles", where type 4 with amount 1 gives "Life 1". A store that
// does not list the product at all is passed over without a warning.
TEST_F(StoreManagerTest, RewardsComeFromTheFirstStoreInBlobOrderThatListsTheProductReadably) {
    const struct {
        const char* name;
        const char* stores;
        const char* expected;
        bool warned;
    } rows[] = {
        {"two stores list it: the first in blob order wins",
         R"({"Coins": {"pack": {"Rws": [{"type": 0, "A": 100}]}},
             "Bundles": {"pack": {"Rws": [{"type": 3, "A": 2}]}}})",
         "Coin 100", false},
        {"stores that are not objects are walked past",
         R"({"Version": 3, "Label": "spring", "Bundles": {"pack": {"Rws": [{"type": 3, "A": 2}, {"type": 0, "A": 5}]}}})",
         "Hint 2, Coin 5", false},
        {"an entry without a reward list skips its store",
         R"({"Coins": {"pack": {"Dsc": 10}}, "Bundles": {"pack": {"Rws": [{"type": 1, "A": 1}]}}})", "Pass 1",
         true},
        {"a list that does not parse skips its store",
         R"({"Coins": {"pack": {"Rws": "many coins"}}, "Bundles": {"pack": {"Rws": [{"type": 2, "A": 4}]}}})",
         "Connect 4", true},
        {"an entry that is not an object skips its store",
         R"({"Coins": {"pack": 12}, "Bundles": {"pack": {"Rws": [{"type": 4, "A": 1}]}}})", "Life 1", true},
        {"today's offers are a store like any other",
         R"({"Offers": {"2026-03-05": {"pack": {"Rws": [{"type": 0, "A": 7}]}}, "Default": {}},
             "Coins": {"pack": {"Rws": [{"type": 0, "A": 100}]}}})",
         "Coin 7", false},
        {"a kind this version cannot build is left out",
         R"({"Coins": {"pack": {"Rws": [{"type": 11, "A": 1}, {"type": 0, "A": 9}]}}})", "Coin 9", false},
        {"no store lists it", R"({"Coins": {"other": {"Rws": [{"type": 0, "A": 1}]}}})", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Stores(row.stores);
        // Cleared after the blob is loaded and before the call, so that a warning from an earlier
        // row cannot satisfy this one.
        logs.clear();
        EXPECT_EQ(Describe(StoreManager::GetOriginalRewards("pack")), row.expected);
        // Compared in both directions: the rows with false also prove that this warning is not
        // logged when "Coins" reads well or does not list the product.
        EXPECT_EQ(Logged("\"pack\" in the store \"Coins\" cannot be read"), row.warned);
    }
}

TEST_F(StoreManagerTest, EveryCallHandsOutNewRewardObjects) {
    Stores(R"({"Coins": {"pack": {"Rws": [{"type": 0, "A": 100, "Re": "store"}, {"type": 3, "A": 2}]}}})");
    auto first = StoreManager::GetOriginalRewards("pack");
    // The first result is changed on purpose. If the second call returned the same objects, it
    // would show "offer" and 1 instead of the blob's "store" and 100.
    first[0]->Reason = "offer";
    first[0]->Amount = 1;
    const auto second = StoreManager::GetOriginalRewards("pack");
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t i = 0; i < second.size(); ++i) EXPECT_NE(first[i], second[i]);
    EXPECT_EQ(second[0]->Reason, "store");
    EXPECT_EQ(second[0]->Amount, 100);
}

// The "Offers" blob has only a "Default" list and none for the pinned date, so the offer discounts
// come from that list. 12.6 becomes 13, where cutting off the fraction would give 12, and 1e12
// does not fit an int, so it yields 0 and a log line.
TEST_F(StoreManagerTest, DiscountsReadTheStoreEntryAndAnythingMissingIsZero) {
    Stores(R"({"Offers": {"Default": {"A": {"Rws": [], "Dsc": 20}, "B": {"Rws": [], "Dsc": 30}}},
               "Coins": {"small": {"Dsc": 12.6}, "plain": {"Rws": []}, "worded": {"Dsc": "half"},
                         "huge": {"Dsc": 1e12}}})");
    const struct {
        const char* name;
        const char* store;
        const char* product;
        int expected;
    } rows[] = {
        {"an offer product without a cached offer has its remote discount", "Offers", "B", 30},
        {"a whole number from a fraction, to the nearest", "Coins", "small", 13},
        {"no discount value", "Coins", "plain", 0},
        {"a value that is not a number", "Coins", "worded", 0},
        {"a value out of range", "Coins", "huge", 0},
        {"no such product", "Coins", "large", 0},
        {"no such store", "Gems", "small", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StoreManager::GetDiscount(row.store, row.product), row.expected);
    }
    EXPECT_TRUE(Logged("a discount is out of range"));
    // The store may be given as a name, as nothing, or as an already fetched store; nothing counts
    // as a missing store and yields 0, even for a product that "Offers" lists.
    EXPECT_EQ(StoreManager::GetDiscount(std::nullopt, "B"), 0);
    EXPECT_EQ(StoreManager::GetDiscount(std::nullopt), 0);
    EXPECT_EQ(StoreManager::GetDiscount(StoreManager::GetStore("Offers"), "A"), 20);
}

// Three stages in one run. Asking before there is a store must not settle the answer, so the
// second blob is still taken and gives 5; after that the third blob's 50 is ignored and 5 stays.
TEST_F(StoreManagerTest, TheBlobIsTakenOnceTheConfigurationHasIt) {
    Stores("");
    EXPECT_FALSE(StoreManager::GetOriginalStore("Coins"));
    EXPECT_TRUE(StoreManager::GetOriginalRewards("pack").empty());

    remote.values = {{"Stores", R"({"Coins": {"pack": {"Rws": [{"type": 0, "A": 5}]}}})"}};
    game::RemoteConfig::PrepareStores();
    EXPECT_EQ(Describe(StoreManager::GetOriginalRewards("pack")), "Coin 5") << "taken while still empty";

    remote.values = {{"Stores", R"({"Coins": {"pack": {"Rws": [{"type": 0, "A": 50}]}}})"}};
    game::RemoteConfig::PrepareStores();
    EXPECT_EQ(Describe(StoreManager::GetOriginalRewards("pack")), "Coin 5") << "kept for the run";
}

TEST_F(StoreManagerTest, AnEntryWithoutRewardsRaisesAndTextParsesAsARewardList) {
    Stores(R"({"Coins": {"pack": {"Dsc": 10}}})");
    const auto store = StoreManager::GetOriginalStore("Coins");
    ASSERT_TRUE(store);
    const auto entry = store->GetData("pack");
    ASSERT_TRUE(entry);
    // The direct conversion throws where GetOriginalRewards would warn and go on to the next
    // store, so a caller of ToRewards has to handle an entry without "Rws" itself.
    EXPECT_THROW(StoreManager::ToRewards(*entry), std::out_of_range);

    // The second reward spells its key "TYPE" and is still read, so the case of a key does not
    // matter here.
    EXPECT_EQ(
        Describe(StoreManager::ToRewards(std::string_view(R"([{"type": 3, "A": 1}, {"TYPE": 0, "A": 2}])"))),
        "Hint 1, Coin 2");
    EXPECT_TRUE(StoreManager::ToRewards(std::string_view("")).empty());
    // A single reward object is not a list, and it raises instead of being taken as a list of one.
    EXPECT_ANY_THROW(StoreManager::ToRewards(std::string_view(R"({"type": 0})")));
}

}  // namespace
