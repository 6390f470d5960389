/*
 * These tests follow offers through the manager: CreateOffers fills the slots and their
 * controllers, TakeQueueOffers hands out the offers to show, and a completed purchase lowers Left
 * in the saved slot. A purchase is counted against the offer named by SetOpenOffer, while
 * ResolveRewards finds a product's rewards without one. Since slots are saved, a second Launch in
 * a test stands for the next start of the game with the same player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/purchasing/Product.h"
#include "framework/aggregator/SubscriberService.h"
#include "game/offers/OfferManager.h"
#include "game/rewards/Reward.h"
#include "game/offers/OfferFixture.h"

namespace {

using game::OfferManager;

// No entry has an "L", so the level rules of the slots themselves show through. "pack" has two
// purchases so that it stays available after one is used.
constexpr const char* LoggedInOffers = R"({
    "pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 60, "Left": 2, "Rws": [{"type": 0, "A": 300}]},
    "pack2": {"I": "LoggedIn2", "As": "offer_plain", "Du": 60, "Left": 1, "Rws": [{"type": 3, "A": 1}]},
    "no_ads_offer": {"I": "NoAds", "As": "offer_noads", "Left": 1, "Rws": [{"type": 5, "A": 1}]},
    "boost": {"I": "OutOfBoosters", "As": "offer_plain", "Left": 1, "Rws": [{"type": 1, "A": 2}]}
})";

class OfferManagerTest : public game_test::OfferFixture {
protected:
    // Taking the queue changes state: a logged-in offer handed out here is not handed out again in
    // the same run. Call it once for each moment being tested.
    std::vector<std::string> Queued(bool afterWin) {
        std::vector<std::string> slots;
        for (const auto& record : manager->TakeQueueOffers(afterWin)) slots.push_back(record->ID);
        return slots;
    }
    // Calls the manager's completion handler directly with a product that carries just an id, so
    // no store takes part.
    void Buy(const std::string& productId) {
        engine::sdk::Product product;
        product.definition.id = productId;
        manager->Store_PurchaseCompleted(product);
    }
    // The manager reacts to a no-ads grant over the following frames, so a test has to step them
    // before it reads the slot.
    void Deliver() { engine->StepFrames(2); }
};

TEST_F(OfferManagerTest, ALoggedInOfferIsQueuedOncePerRunAndNotAgainAfterAPurchase) {
    game::User::SetLevel(3);
    Launch(LoggedInOffers);
    manager->CreateOffers();
    const auto first = manager->TakeQueueOffers(false);
    // The two logged-in slots. Level 3 is too low for the no-ads offer, and the out-of-boosters
    // offer is not part of this queue.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->ID, "LoggedIn");
    EXPECT_TRUE(OfferManager::GetOfferData("LoggedIn")->Activated) << "a logged-in offer may have its button";

    // The command's copy was read before the slot was marked shown; buying must not revert it.
    manager->SetOpenOffer(first[0]);
    // Left goes from 2 to 1, so the offer could still be sold. The empty queues below therefore
    // come from its having been shown, not from its running out.
    Buy("pack");
    EXPECT_EQ(OfferManager::GetOfferData("LoggedIn")->Left, 1);
    EXPECT_TRUE(Queued(true).empty()) << "after a won level";

    // The clock has not moved, so the 60-minute runs go on, and the fact that they were shown has
    // to come from the saved slots.
    Launch(LoggedInOffers);
    manager->CreateOffers();
    EXPECT_TRUE(Queued(false).empty()) << "the next start-up in the same run";
}

// At start-up level 6 and above pass, so 9 does. After a win level 6 alone passes, so 7 does not.
// The slot is kept between rows, which also shows that earlier showings don't use the offer up.
TEST_F(OfferManagerTest, TheNoAdsOfferIsQueuedAtEveryStartUpFromItsLevelAndAfterAWinOnlyAtIt) {
    const struct {
        int level;
        bool afterWin;
        bool queued;
    } rows[] = {{5, false, false}, {6, false, true}, {9, false, true}, {6, true, true}, {7, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + (row.afterWin ? " after a win" : " at start-up"));
        game::User::SetLevel(row.level);
        Launch(R"({"no_ads_offer": {"I": "NoAds", "As": "offer_noads", "Left": 1, "Rws": [{"type": 5, "A": 1}]}})");
        manager->CreateOffers();
        EXPECT_EQ(Queued(row.afterWin), row.queued ? std::vector<std::string>{"NoAds"} : std::vector<std::string>{});
        // Asking a second time in the same launch gives the same answer, unlike for a logged-in
        // offer.
        EXPECT_EQ(Queued(row.afterWin).size(), row.queued ? 1u : 0u) << "the no-ads offer shows every session";
    }
}

TEST_F(OfferManagerTest, AnOwnerOfNoAdsGetsNoNoAdsOffer) {
    // Ownership is set before CreateOffers, which then makes no controller for the slot. The
    // player is at level 6, so the level is not what keeps the offer out.
    game::User::SetNoAds(true);
    Launch(LoggedInOffers);
    manager->CreateOffers();
    EXPECT_FALSE(manager->Controller("NoAds"));
    EXPECT_EQ(Queued(false), (std::vector<std::string>{"LoggedIn", "LoggedIn2"}));
}

TEST_F(OfferManagerTest, ABuyUsesOnePurchaseOfTheOpenOfferAndRunsOutAtZero) {
    Launch(LoggedInOffers);
    manager->CreateOffers();

    // The offer stays open through the purchases below, which take Left from 2 to 1 to 0 without
    // opening it again.
    manager->SetOpenOffer(OfferManager::GetOfferData("LoggedIn"));
    Buy("pack2");
    EXPECT_EQ(OfferManager::GetOfferData("LoggedIn")->Left, 2) << "another product";
    Buy("pack");
    EXPECT_EQ(OfferManager::GetOfferData("LoggedIn")->Left, 1) << "Left 2 keeps the offer";
    EXPECT_TRUE(OfferManager::GetOfferData("LoggedIn")->IsAvailable());
    Buy("pack");
    EXPECT_EQ(OfferManager::GetOfferData("LoggedIn")->Left, 0);
    Buy("pack");
    EXPECT_EQ(OfferManager::GetOfferData("LoggedIn")->Left, 0) << "never below 0";
    EXPECT_FALSE(OfferManager::GetOfferData("LoggedIn")->IsAvailable());
}

// A purchase from the offer is reported twice, by the grant and by the store's completion, and
// must count once. Starting at Left 2 makes a double count visible as 0 instead of 1.
TEST_F(OfferManagerTest, NoAdsObtainedUsesOneNoAdsPurchaseWhateverTheRoad) {
    const struct {
        const char* name;
        bool boughtFromOffer;
    } rows[] = {{"bought from the no-ads offer", true}, {"bought elsewhere", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row left the player owning no-ads, and an owner would get no offer to count
        // against.
        game::User::SetNoAds(false);
        framework::CacheSystem::Delete("NoAds");
        Launch(R"({"no_ads_offer": {"I": "NoAds", "As": "offer_noads", "Left": 2, "Rws": [{"type": 5, "A": 1}]}})");
        manager->CreateOffers();
        if (row.boughtFromOffer) manager->SetOpenOffer(OfferManager::GetOfferData("NoAds"));
        game::User::SetNoAds(true);  // the grant, before the store's completion
        if (row.boughtFromOffer) Buy("no_ads_offer");
        Deliver();
        EXPECT_EQ(OfferManager::GetOfferData("NoAds")->Left, 1);
    }
}

TEST_F(OfferManagerTest, TheOutOfBoostersPolicyAnswersEverySecondQuestion) {
    Launch(LoggedInOffers);
    manager->CreateOffers();
    // IsShowed changes what the next call answers, so the const pointer from Controller is not
    // enough here.
    auto* controller = const_cast<game::OfferDataController*>(manager->Controller("OutOfBoosters"));
    ASSERT_TRUE(controller);
    EXPECT_FALSE(OfferManager::GetOfferData("OutOfBoosters")->Activated) << "activated only by a close";
    std::vector<bool> answers;
    // Each call counts as one question, so calling it just to look would shift the answers that
    // follow.
    for (int i = 0; i < 4; ++i) answers.push_back(controller->IsShowed());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
}

TEST_F(OfferManagerTest, AnOfferProductResolvesToTheOffersRewardsEvenWithoutAnOpenOffer) {
    Launch(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", "Left": 1, "Rws": [{"type": 0, "A": 300}]},
               "trio": {"I": "LoggedIn2", "As": "offer_choose_one", "Left": 3, "Prs": ["c1", "c2"], "Cos": [1],
                        "Rws": [{"type": 0, "A": 1}, {"type": 0, "A": 2}, {"type": 0, "A": 3}]}})");
    manager->CreateOffers();
    auto amounts = [&](const std::string& id) {
        std::vector<int> out;
        // A product that isn't found becomes an empty list here, so it shows up as a failed
        // comparison.
        for (const auto& reward : manager->ResolveRewards(id).value_or(std::vector<std::shared_ptr<game::Reward>>{}))
            out.push_back(reward->Amount);
        return out;
    };
    EXPECT_EQ(amounts("pack"), std::vector<int>{300});
    // The single count gives c1 one reward, and c2, as the last product, gets the other two.
    EXPECT_EQ(amounts("c2"), (std::vector<int>{2, 3})) << "a choose-one product: its slice";
    // An empty optional means that no offer sells the product, which a caller can tell apart from
    // an offer without rewards.
    EXPECT_FALSE(manager->ResolveRewards("coin_pack_1")) << "no offer sells it";
}

TEST_F(OfferManagerTest, APurchaseDeliveredBeforeTheLooksLoadStillGetsItsOffersRewards) {
    Launch(R"({"pack": {"I": "LoggedIn", "As": "offer_plain", "Left": 1, "Rws": [{"type": 0, "A": 300}]},
               "trio": {"I": "LoggedIn2", "As": "offer_choose_one", "Left": 3, "Prs": ["c1", "c2"], "Cos": [1],
                        "Rws": [{"type": 0, "A": 1}, {"type": 0, "A": 2}, {"type": 0, "A": 3}]}})");
    manager->CreateOffers();
    // The next start: the saved slots are there, their looks not yet.
    manager->Looks().Release();
    // Without its look a saved slot can't be read as a record, so ResolveRewards has to find the
    // rewards, and the split by "Cos", without GetOfferData.
    ASSERT_FALSE(OfferManager::GetOfferData("LoggedIn2"));
    const struct {
        const char* product;
        std::vector<int> amounts;
    } rows[] = {{"pack", {300}}, {"c1", {1}}, {"c2", {2, 3}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.product);
        const auto rewards = manager->ResolveRewards(row.product);
        // The list is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(rewards);
        std::vector<int> amounts;
        for (const auto& reward : *rewards) amounts.push_back(reward->Amount);
        EXPECT_EQ(amounts, row.amounts);
    }
}

TEST_F(OfferManagerTest, WithoutTheOffersRuleNothingIsMade) {
    Launch(LoggedInOffers, R"({"Offers": {"Enabled": false}})");
    engine::Task<> start = manager->Initialize();
    // The frames give the start-up a chance to run, so the checks don't pass merely because
    // nothing had happened yet.
    engine->StepFrames(3);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(OfferManager::GetOfferData("LoggedIn"));
}

}  // namespace
