/*
 * Drives the whole store popup through the fixture and checks what a player would see: which
 * sections and rows show, what the buttons say and whether they react, and what a purchase or a
 * claim changes. A test puts its shop text into the fake remote configuration before Build,
 * because Build reads it and creates the popup, and then calls Open. Changes to the player's
 * record are followed by a few frames so that the popup can react before it is checked. Tables
 * that need several popups call Restart ahead of each Build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/json/DateTimeParser.h"
#include "framework/purchasing/IAPStoreService.h"
#include "game/clock/TimerController.h"
#include "game/consumerbuttons/ConsumerButton.h"
#include "game/player/User.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/rewards/Reward.h"
#include "game/startup/DeviceStore.h"
#include "game/store/BoosterShopItem.h"
#include "game/store/Bundle.h"
#include "game/store/CoinShopItem.h"
#include "game/store/DailyShopItem.h"
#include "game/store/PlainBundle.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StorePopup.h"
#include "tests/game/store/StoreFixture.h"

namespace game_test {
namespace {

using game::StorePopup;

// Shown walks this list, and the expected vectors are compared element by element, so their names
// have to stand in this same order.
const std::vector<std::string> AllSections = {"NoAds", "BUNDLES", "COINS", "BOOSTERS", "DAILYFREES"};

std::vector<std::string> Shown(const StorePopup& popup) {
    std::vector<std::string> shown;
    for (const std::string& section : AllSections) {
        if (popup.IsSectionShown(section)) shown.push_back(section);
    }
    return shown;
}

// Inactive objects are searched too and then sorted out by the row's own flag. A row that was
// hidden itself is left out, while one that merely sits under a hidden section still counts.
template <class T>
std::vector<T*> Rows(StorePopup& popup) {
    std::vector<T*> rows;
    for (auto* row : popup.GetGameObject().GetComponentsInChildren<T>(true)) {
        if (row->GetGameObject().ActiveSelf()) rows.push_back(row);
    }
    return rows;
}

class StorePopupTest : public StoreFixture {};

// The levels 13 and 14 sit on either side of the limit, so an off-by-one in the comparison shows
// up. Each popup is opened twice, because the sections are decided on every show and not just when
// the popup is built.
TEST_F(StorePopupTest, BelowTheTutorialLevelOnlyCoinsAndNoAdsShowAndTheRestReturnsAtIt) {
    // The built-in "store_tutorial_level" is 14.
    struct Row {
        const char* name;
        int level;
        std::vector<std::string> shown;
    };
    const Row rows[] = {
        {"level 10", 10, {"NoAds", "COINS"}},
        {"level 13", 13, {"NoAds", "COINS"}},
        {"level 14", 14, AllSections},
        {"level 20", 20, AllSections},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Build(row.level);
        Open();
        EXPECT_EQ(Shown(*popup), row.shown);
        popup->Hide(true);
        Open();
        EXPECT_EQ(Shown(*popup), row.shown) << "every show";
    }

    // Passing the level in the same scene brings the sections back, but not one without a list.
    Restart();
    // This shop has an empty "Bundles" list and no "Daily" list at all, to tell the two cases
    // apart once the level no longer hides them.
    remote.values["Shop"] = R"({"NoAds": {"id": "no_ads", "rws": [{"type": 5, "A": 1}]},
        "Coins": [{"id": "coin_pack_1", "rws": [{"type": 0, "A": 200}]}],
        "Bundles": [], "Boosters": [{"rw": {"type": 3, "A": 3}, "c": {"type": 0, "A": 285}}]})";
    Build(10);
    Open();
    EXPECT_EQ(Shown(*popup), (std::vector<std::string>{"NoAds", "COINS"}));
    popup->Hide(true);
    // The level changes while the popup is hidden and no new popup is built, so the next Open has
    // to read the level afresh.
    game::User::SetLevel(14);
    Open();
    EXPECT_EQ(Shown(*popup), (std::vector<std::string>{"NoAds", "BUNDLES", "COINS", "BOOSTERS"}))
        << "an empty list shows its section empty; a missing one stays hidden";
}

TEST_F(StorePopupTest, NoAdsBoughtWhileOpenDisablesItsButtonAndTakesAwayTheNoAdsCardsAlsoAfterALateBinding) {
    LateStore store;
    // The store is not bound yet and its GetProduct returns null, so the popup is built without
    // prices and the no-ads button starts with its loading text.
    framework::IAPStoreService::Initialize(&store, {});
    remote.values["Shop"] = R"({"NoAds": {"id": "no_ads", "rws": [{"type": 5, "A": 1}]},
        "NoAdsStarter": {"id": "no_ads_starter", "title": "Starter", "lvl": 0,
                         "rws": [{"type": 5, "A": 1}, {"type": 0, "A": 600}]},
        "Bundles": [{"id": "bundle_booster", "title": "Boosters", "rws": [{"type": 3, "A": 5}]},
                    {"id": "bundle_no_ads", "title": "No Ads", "rws": [{"type": 5, "A": 1}, {"type": 0, "A": 900}]}],
        "Coins": [{"id": "coin_pack_1", "rws": [{"type": 0, "A": 200}]}]})";
    Build(20);
    Open();
    game::PurchasedButton& noAds = *popup->noAdsButton;
    EXPECT_EQ(noAds.Text(), game::PurchasedButton::LoadingText);
    // Both bundles are listed at first. Only "bundle_no_ads" carries a reward of type 5, the same
    // type the no-ads product sells, so it is the one that has to go after the purchase.
    ASSERT_EQ(popup->Bundles().size(), 2u);
    EXPECT_TRUE(popup->noAdsBundle->GetGameObject().ActiveSelf());

    // The flag is set directly on the record, not through a purchase, so the open popup has to
    // notice the change in the record itself.
    game::User::SetNoAds(true);
    engine->StepFrames(2);
    EXPECT_EQ(noAds.Text(), "Bought");
    EXPECT_FALSE(noAds.Interactable());
    EXPECT_FALSE(popup->noAdsBundle->GetGameObject().ActiveSelf());
    ASSERT_EQ(popup->Bundles().size(), 1u);
    EXPECT_EQ(popup->Bundles()[0]->buyButton->ProductId(), "bundle_booster");

    // The store answers only now: the other buttons show their prices, no-ads stays sold out.
    store.Bind();
    // Bind raises the Initialized event, and the buttons that were waiting pick up the price. The
    // no-ads button gets the same news and must not let the price replace "Bought".
    engine->StepFrames(1);
    EXPECT_EQ(Rows<game::CoinShopItem>(*popup)[0]->buyButton->Text(), LateStore::Price);
    EXPECT_EQ(noAds.Text(), "Bought");
    EXPECT_FALSE(noAds.Interactable());

    // A new store for a player who owns no-ads never lists the no-ads bundle.
    Restart();
    // The service is set up again for the new run. The store object is still bound from above, so
    // this popup has its prices from the start and the ownership is known before it is built.
    framework::IAPStoreService::Initialize(&store, {});
    game::User::SetNoAds(true);
    Build(20);
    Open();
    EXPECT_EQ(popup->noAdsButton->Text(), "Bought");
    ASSERT_EQ(popup->Bundles().size(), 1u);
    EXPECT_FALSE(popup->Bundles()[0]->HasNoAds());
}

// The same row objects are kept throughout, so the buttons must follow the balance in place,
// without the rows being built again. Going from 300 back to 0 checks that a row turned on by
// coins is also turned off again.
TEST_F(StorePopupTest, ACoinChangeTurnsTheCoinPricedBoosterRowsOnAndOff) {
    Build(20);
    Open();
    const auto rows = popup->BoosterItems();
    ASSERT_EQ(rows.size(), 3u) << "the built-in shop's three coin-priced boosters";
    for (auto* row : rows) EXPECT_FALSE(row->buyButton->Interactable()) << "five coins pay for none";
    user->SetCoin(300);
    engine->StepFrames(2);
    // Hint 285 and Link 225 are affordable, Skip 500 is not.
    EXPECT_TRUE(rows[0]->buyButton->Interactable());
    EXPECT_TRUE(rows[1]->buyButton->Interactable());
    EXPECT_FALSE(rows[2]->buyButton->Interactable());
    user->SetCoin(0);
    engine->StepFrames(2);
    for (auto* row : rows) EXPECT_FALSE(row->buyButton->Interactable());
}

// Two purchases of one row, traced from 1000 coins: 715 are left after the first and 430 after the
// second, with three more hints each time. Both the granted reward and the one the row keeps for
// sale must still have a delay of zero; a delay added to the kept one would carry over into the
// next purchase.
TEST_F(StorePopupTest, BuyingABoosterTwiceFliesEachFromTheImageWithoutGrowingTheDelay) {
    Build(20);
    Open();
    game::BoosterShopItem& hint = *popup->BoosterItems()[0];
    user->SetCoin(1000);
    engine->StepFrames(2);
    const int hints = user->Hint();
    for (int buy = 1; buy <= 2; ++buy) {
        SCOPED_TRACE(buy);
        Press(*hint.buyButton);
        ASSERT_TRUE(hint.LastGrant());
        EXPECT_EQ(hint.LastGrant()->Delay, 0.f);
        EXPECT_EQ(hint.SoldReward()->Delay, 0.f);
        EXPECT_EQ(hint.LastGrant()->Reason, "shop_booster_purchase");
        EXPECT_EQ(user->Coin(), 1000 - 285 * buy);
        EXPECT_EQ(user->Hint(), hints + 3 * buy);
        // Two seconds pass between the purchases, so the second press does not come in the middle
        // of the first one's reward flight.
        Seconds(2);
    }
}

// Seven packs go in and five rows come out: the empty list and the pack whose type is a text each
// log one message and hide their row. The first pack also lists nine of type 3, but its button
// carries only the 200 coins.
TEST_F(StorePopupTest, ACoinPackSellsItsFirstRewardAndAPackPastThePicturesTakesTheLast) {
    remote.values["Shop"] = R"({"Coins": [
        {"id": "p1", "rws": [{"type": 0, "A": 200}, {"type": 3, "A": 9}]},
        {"id": "p2", "rws": [{"type": 0, "A": 1100}]}, {"id": "p3", "rws": [{"type": 0, "A": 2400}]},
        {"id": "p4", "rws": [{"type": 0, "A": 5200}]}, {"id": "p5", "rws": [{"type": 0, "A": 14000}]},
        {"id": "empty", "rws": []}, {"id": "unreadable", "rws": [{"type": "coin"}]}]})";
    Build(20);
    Open();
    const auto rows = Rows<game::CoinShopItem>(*popup);
    ASSERT_EQ(rows.size(), 5u) << "rows without a readable reward are hidden";
    EXPECT_EQ(CountLogged("has no reward to sell; the row is hidden"), 2) << AllLogs();
    ASSERT_NE(rows[0]->buyButton->Rewards(), nullptr);
    ASSERT_EQ(rows[0]->buyButton->Rewards()->size(), 1u);
    EXPECT_EQ(rows[0]->buyButton->Rewards()->front()->Amount, 200);
    EXPECT_EQ(rows[0]->coinText->GetText(), "200");
    const auto& pictures = rows[0]->allCoinImages;
    ASSERT_EQ(pictures.size(), 4u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // There are four pictures for five rows: rows 0 to 3 take their own, and row 4 is held at
        // index 3.
        EXPECT_EQ(rows[i]->coinImage->GetSprite(), pictures[std::min(i, 3)]);
    }
}

TEST_F(StorePopupTest, ADailyRowClaimedAtTenIsClaimableAgainAfterTenTheNextDay) {
    const engine::DateTime ten(2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc);
    // Set before Build, so that the row judges its first state by this clock.
    game::TimerController::Instance()->Initialize(ten);
    remote.values["Shop"] = R"({"Daily": [
        {"Key": "coins", "r": "daily_free", "c": {"type": -1, "A": 1}, "rws": [{"type": 0, "A": 20}]},
        {"Key": "", "r": "daily_free", "c": {"type": -1, "A": 1}, "rws": [{"type": 0, "A": 20}]}]})";
    Build(20);
    Open();
    const auto rows = Rows<game::DailyShopItem>(*popup);
    ASSERT_EQ(rows.size(), 1u) << "a row without a Key is hidden";
    game::DailyShopItem& daily = *rows[0];
    EXPECT_EQ(daily.StoreKey(), "shop_daily_coins");
    EXPECT_TRUE(daily.button->Interactable()) << "never claimed";

    const int coins = user->Coin();
    // The clock is set again right before the press, because time has run on while the popup was
    // built and opened. The stamp checked below is exact to the second.
    game::TimerController::Instance()->Initialize(ten);
    Press(*daily.button);
    engine->StepFrames(2);
    EXPECT_EQ(user->Coin(), coins + 20);
    // The claim is stored as UTC text under "shop_daily_" followed by the row's Key, which is why
    // a row without a Key cannot be offered.
    EXPECT_EQ(game::DeviceStore::Keys().GetString("shop_daily_coins"), "2026-03-05T10:00:00Z");
    EXPECT_FALSE(daily.button->Interactable());
    auto* summary = game::PopupService::GetPopup<game::PurchaseCompletedPopup>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->titleText->GetText(), "DAILY REWARD");
    ASSERT_EQ(daily.LastGrant().size(), 1u);
    EXPECT_EQ(daily.LastGrant()[0]->Amount, 20);

    struct Row {
        const char* name;
        engine::DateTime now;
        bool claimable;
    };
    // The wait is counted from the claim and does not end with the calendar day. Seen from ten
    // o'clock, the rows lie 14 hours, 23 hours 59 minutes and 24 hours 1 minute later, and only
    // the last is past a full day.
    const Row later[] = {
        {"midnight", {2026, 3, 6, 0, 0, 0, engine::DateTimeKind::Utc}, false},
        {"09:59 next day", {2026, 3, 6, 9, 59, 0, engine::DateTimeKind::Utc}, false},
        {"10:01 next day", {2026, 3, 6, 10, 1, 0, engine::DateTimeKind::Utc}, true},
    };
    for (const Row& row : later) {
        SCOPED_TRACE(row.name);
        game::TimerController::Instance()->Initialize(row.now);
        // The clock is moved by hand, so the row is told to judge itself again instead of waiting
        // for its own update.
        daily.UpdateButton();
        EXPECT_EQ(daily.button->Interactable(), row.claimable);
    }

    // A stamp that does not read counts as never claimed.
    game::DeviceStore::Keys().SetString("shop_daily_coins", "the fifth of March");
    // Back at the moment of the claim, where a readable stamp would keep the button off. That it
    // is on shows that the unreadable stamp was ignored.
    game::TimerController::Instance()->Initialize(ten);
    daily.UpdateButton();
    EXPECT_TRUE(daily.button->Interactable());
    EXPECT_TRUE(Logged("does not read; the row counts as never claimed")) << AllLogs();
}

// A bad part costs only itself: text that does not parse falls back to the built-in shop, a
// missing list hides its section, and a bad bundle hides its own card while "ok" stays. "NoAds" is
// shown in every row, even when the shop has no such product.
TEST_F(StorePopupTest, BadShopsOpenWithWhatIsValid) {
    struct Row {
        const char* name;
        const char* shop;
        std::vector<std::string> shown;
        const char* logged;
    };
    const Row rows[] = {
        {"a shop that does not parse serves the built-in one", "{not json", AllSections, "the built-in default serves"},
        {"missing lists hide their sections", R"({"Coins": []})", {"NoAds", "COINS"}, "has no \"NoAds\" product"},
        {"no starter", R"({"NoAds": {"id": "no_ads", "rws": [{"type": 5, "A": 1}]}})", {"NoAds"},
         "has no \"NoAdsStarter\" bundle"},
        {"a bundle without a readable reward is hidden",
         R"({"Bundles": [{"id": "b", "rws": [{"type": "hint"}]}, {"id": "ok", "title": "Ok", "rws": [{"type": 0, "A": 5}]}]})",
         {"NoAds", "BUNDLES"}, "Bundle \"b\" has no reward to sell"},
        {"rewards that are not a list hide only their row",
         R"({"Bundles": [{"id": "b", "rws": {"type": 0, "A": 5}}, {"id": "ok", "title": "Ok", "rws": [{"type": 0, "A": 5}]}]})",
         {"NoAds", "BUNDLES"}, "a reward list that is not a list is read as empty"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        // Only the shop text changes from row to row, and it has to be in place before Build reads
        // it.
        remote.values["Shop"] = row.shop;
        Build(20);
        Open();
        EXPECT_EQ(Shown(*popup), row.shown);
        EXPECT_TRUE(Logged(row.logged)) << AllLogs();
        // Runs over the cards that are left, so a card without rewards that slipped through fails
        // here. With no bundles there is nothing to check.
        for (auto* card : popup->Bundles()) EXPECT_FALSE(card->Rewards().empty());
    }
}

TEST_F(StorePopupTest, ANoAdsProductRegisteredConsumableIsWarnedAbout) {
    // No shop is given, so the built-in one serves and the product registration is the only thing
    // out of the ordinary.
    remote.values["Products"] = R"({"no_ads": {"Adj": "t", "Type": 0}})";
    Build(20);
    Open();
    EXPECT_TRUE(Logged("is registered as consumable")) << AllLogs();
}

}  // namespace
}  // namespace game_test
