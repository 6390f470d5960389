/*
 * Tests the popup offered when a booster or a life runs out: its texts and price for each
 * resource, buying with coins, the in-app pack row, the icon that loads late, and the coin counter
 * raised above the dimmer. Most tests put remote values in place, restart so that they are read,
 * build the popup, then open it for one reward type, which prepares it and waits for its motion.
 * Results are read from the popup, the player record, the saved JSON, the logged events and the
 * log lines. The consumers are checked for handing out this same popup, already prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/store/IapBoosterPackItem.h"
#include "game/store/PurchasedButton.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/CounterText.h"
#include "game/collectors/CoinCollector.h"
#include "game/consumers/CoinConsumer.h"
#include "game/consumers/ConnectConsumer.h"
#include "game/consumers/HintConsumer.h"
#include "game/consumers/LifeConsumer.h"
#include "game/consumers/PassConsumer.h"
#include "game/rewards/Reward.h"
#include "tests/game/boosters/AddBoosterFixture.h"
#include "tests/game/icons/SlowIconTable.h"

namespace game_test {
namespace {

using game::AddBoosterPopup;
using game::RewardType;

class AddBoosterPopupTest : public AddBoosterFixture {
public:
    bool CoinOfferShown() const {
        return popup->buyButton->GetGameObject().ActiveSelf() &&
               popup->prizeText->GetGameObject().ActiveSelf();
    }
    int Count(const std::string& name) const {
        const std::vector<std::string> names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(AddBoosterPopupTest, EachResourceReadsItsNamePackAndPriceFromTheBuiltInDefaults) {
    struct Row {
        const char* name;
        RewardType type;
        const char* title;
        const char* pack;
        const char* explanation;
        int price;  // 0: no coin offer
    };
    // Price 0 marks a resource without a coin offer, and the checks below branch on it. Life has
    // no pack size in the defaults, so its pack text, explanation and payment stay empty.
    const Row rows[] = {
        {"skip", RewardType::Pass, "OUT OF PASS", "+2", "Skip instantly clears one group.", 500},
        {"hint", RewardType::Hint, "OUT OF HINT", "+3", "Hint shows the category of the selected word.", 285},
        {"link", RewardType::Connect, "OUT OF CONNECT", "+3",
         "Link reveals another word from the same group.", 225},
        // The defaults give lives no pack size.
        {"life", RewardType::Life, "OUT OF LIFE", "", "", 0},
    };
    Build();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied before opening, so the log counts below belong to this row alone.
        logs.clear();
        Open(row.type);
        EXPECT_EQ(TextOf(popup->titleText), row.title);
        EXPECT_EQ(TextOf(popup->descriptionText), row.pack);
        EXPECT_EQ(TextOf(popup->description2Text), row.explanation);
        ASSERT_NE(popup->PackReward(), nullptr);
        EXPECT_EQ(popup->PackReward()->Type(), row.type);
        EXPECT_EQ(CoinOfferShown(), row.price > 0);
        if (row.price > 0) {
            EXPECT_EQ(TextOf(popup->prizeText), std::to_string(row.price));
            ASSERT_NE(popup->Payment(), nullptr);
            EXPECT_EQ(popup->Payment()->Amount(), row.price);
            EXPECT_EQ(CountLogged("AddBoosterPopup"), 0) << AllLogs();
        } else {
            EXPECT_EQ(popup->Payment(), nullptr);
            EXPECT_EQ(CountLogged("no pack size for \"life\""), 1) << AllLogs();
            // Nothing to buy: a stray buy neither charges nor hides.
            user->SetCoin(1000);
            popup->BuyBooster();
            EXPECT_EQ(user->Coin(), 1000);
            EXPECT_TRUE(popup->Visible());
        }
        // All rows use one popup, so it is hidden before the next row prepares it for another
        // type.
        popup->Hide(true);
    }
}

TEST_F(AddBoosterPopupTest, APackSizeFromRemoteConfigurationOpensTheLifeOffer) {
    // The blob must be in place before Restart, which has the configuration read again. It adds a
    // size for life and carries no prices, so the 250 checked below shows that only the pack size
    // was missing.
    remote.values["BoosterCountsPerPurchase"] = R"({"hint": 3, "connect": 3, "pass": 2, "life": 1})";
    Restart();
    Build();
    Open(RewardType::Life);
    EXPECT_EQ(TextOf(popup->descriptionText), "+1");
    EXPECT_TRUE(CoinOfferShown());
    EXPECT_EQ(TextOf(popup->prizeText), "250");
}

TEST_F(AddBoosterPopupTest, BuyingAtThePriceAndOneCoinShort) {
    struct Row {
        const char* name;
        int coins;
        bool bought;
    };
    // The pack costs 500, so these are the two sides of the limit: 500 coins buy it and leave 0,
    // while 499 buy nothing and stay 499.
    const Row rows[] = {{"exactly the price", 500, true}, {"one coin short", 499, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Build();
        // Read before the purchase, so the result is checked as a gain of 2 over whatever a fresh
        // record starts with.
        const int skips = user->Pass();
        user->SetCoin(row.coins);
        Open(RewardType::Pass);
        logs.clear();
        // The coins are checked right after the press, before any time passes; the popup's closing
        // and the gain of skips are checked two seconds later.
        Press(*popup->buyButton);
        // Paid at once, whatever happens to the popup.
        EXPECT_EQ(user->Coin(), row.bought ? 0 : row.coins);
        Seconds(2);
        // The popup closes in both cases, also when the coins were too few.
        EXPECT_FALSE(popup->Visible());
        EXPECT_EQ(user->Pass(), skips + (row.bought ? 2 : 0));
        EXPECT_EQ(SavedJson()["pass"], user->Pass());
        EXPECT_EQ(Count("sink"), row.bought ? 1 : 0);
        EXPECT_EQ(Count("out_of_coins"), row.bought ? 0 : 1);
        if (row.bought) {
            EXPECT_EQ(SavedJson()["coin"], 0);
            // A purchase logs two events: a sink for the 500 coins spent and a source for the 2
            // skips gained. Both give "pass" as the reason.
            const auto sink = LastEvent("sink");
            EXPECT_EQ(sink["type"], "coin");
            EXPECT_EQ(sink["amount"], 500);
            EXPECT_EQ(sink["reason"], "pass");
            EXPECT_EQ(LastEvent("source")["reason"], "pass");
            EXPECT_EQ(LastEvent("source")["amount"], 2);
        } else {
            EXPECT_EQ(LastEvent("out_of_coins")["reason"], "pass");
            EXPECT_EQ(CountLogged("too few coins for the pass pack"), 1) << AllLogs();
        }
    }
}

TEST_F(AddBoosterPopupTest, TheInAppRowSellsTheFirstPackOfTheResourceOrHides) {
    // Type 3 is Hint and type 1 is Pass, as the rows below expect. For Pass the search has to step
    // over a product whose Pass comes second and one with no rewards, then stop at pass_pack
    // before reaching second_pass_pack.
    const std::string shop = R"({"IapBoosters": [
        {"id": "hint_then_pass", "rws": [{"type": 3, "A": 2}, {"type": 1, "A": 3}]},
        {"id": "empty", "rws": []},
        {"id": "pass_pack", "rws": [{"type": 1, "A": 3}]},
        {"id": "second_pass_pack", "rws": [{"type": 1, "A": 5}]}
    ]})";
    struct Row {
        const char* name;
        const char* shop;  // null: the built-in store, which has no in-app boosters
        RewardType type;
        const char* product;  // "": none
    };
    // The rows keep pointers into shop, so that string must stay alive and unchanged until the
    // loop ends.
    const Row rows[] = {
        {"no in-app boosters", nullptr, RewardType::Pass, ""},
        {"the first product whose first reward is Skip", shop.c_str(), RewardType::Pass, "pass_pack"},
        {"a first reward of Hint", shop.c_str(), RewardType::Hint, "hint_then_pass"},
        {"Link only as no product's first reward", shop.c_str(), RewardType::Connect, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.shop) {
            remote.values["Shop"] = row.shop;
        } else {
            // Removes a blob left by another row, so that the order of the rows does not matter.
            remote.values.erase("Shop");
        }
        Restart();
        Build();
        const auto pack = AddBoosterPopup::FindBoosterPack(row.type);
        // With no pack found, the result is compared as an empty id, the table's mark for no
        // product.
        EXPECT_EQ(pack ? pack->ID : "", row.product);
        // Switched on by hand, so a hidden row afterwards can only be the work of opening the
        // popup.
        popup->boosterPack->GetGameObject().SetActive(true);
        Open(row.type);
        game::IapBoosterPackItem& packRow = *popup->boosterPack;
        EXPECT_EQ(packRow.GetGameObject().ActiveSelf(), *row.product != '\0');
        if (!*row.product) continue;
        EXPECT_EQ(packRow.buyButton->ProductId(), row.product);
        // Only the first reward is sold, and it names the row.
        ASSERT_TRUE(packRow.SoldReward());
        EXPECT_EQ(packRow.SoldReward()->Type(), row.type);
        EXPECT_EQ(packRow.SoldReward()->Place, "panel");
        ASSERT_NE(packRow.buyButton->Rewards(), nullptr);
        // hint_then_pass lists two rewards, yet the button must carry just the first.
        EXPECT_EQ(packRow.buyButton->Rewards()->size(), 1u);
        EXPECT_EQ(packRow.textAdapter->GetText(), packRow.SoldReward()->GetName() + " Pack");
    }
}

TEST_F(AddBoosterPopupTest, AnIconLandsOnlyWhileItsOpeningLasts) {
    SlowIconTable table;
    // Registered before the popup is built, so its icon requests go to this table, where a load
    // ends only when the test calls Finish.
    table.Register();
    Build();
    const SlowIconTable::Sprite hint = engine::render::Shapes::Circle(24);
    // The sprite the popup was built with, which must be back whenever no icon has arrived for the
    // current opening.
    const auto standIn = popup->image->GetSprite();

    popup->Initialize(RewardType::Hint);
    // Index of the newest load. Initialize must have started one, since with an empty list the
    // subtraction would wrap around.
    const std::size_t abandoned = table.loads.size() - 1;
    popup->Show(false);
    Seconds(0.2);
    popup->Hide(false);
    EXPECT_TRUE(table.tokens[abandoned].IsCancellationRequested());
    // The load completes after Hide has cancelled its token, and the late sprite must be dropped.
    table.Finish(abandoned, {{"hint", hint}});
    Seconds(1);
    EXPECT_EQ(popup->image->GetSprite(), standIn);

    // Shown until it arrives, the icon lands.
    Open(RewardType::Hint);
    const std::size_t kept = table.loads.size() - 1;
    // The second opening must start a load of its own; taking up the cancelled one would never
    // bring an icon.
    ASSERT_NE(kept, abandoned);
    table.Finish(kept, {{"hint", hint}});
    Seconds(0.1);
    EXPECT_FALSE(table.tokens[kept].IsCancellationRequested());
    EXPECT_EQ(popup->image->GetSprite(), hint);

    // Prepared for another resource, the hint icon gives way until that one's arrives.
    popup->Initialize(RewardType::Pass);
    // No time passes after Initialize, so the change back has to happen inside that call.
    EXPECT_EQ(popup->image->GetSprite(), standIn);
}

TEST_F(AddBoosterPopupTest, WhileShownTheCoinCounterIsDrawnAboveTheDimmer) {
    {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* counter = engine::GameObject::Create("Coins", canvas);
        // The collector is set before the popup is built and opened, so the popup has a counter to
        // raise.
        app->coinCollector = counter->AddComponent<game::CoinCollector>();
    }
    Build();
    game::Collector* coins = app->coinCollector.Get();
    EXPECT_FALSE(coins->OverrideSorting());
    Open(RewardType::Pass);
    EXPECT_TRUE(coins->OverrideSorting());
    EXPECT_EQ(coins->SortingOrder(), AddBoosterPopup::CoinCounterSortingOrder);

    int closeClicks = 0;
    popup->CloseButtonClick().Subscribe([&](game::IPopup&) { ++closeClicks; });
    Press(*popup->closeButton);
    EXPECT_EQ(closeClicks, 1);
    // Checked before any time passes: the counter drops back as soon as closing begins, not when
    // the motion ends.
    EXPECT_FALSE(coins->OverrideSorting());
    Seconds(1);
    EXPECT_FALSE(popup->Visible());
}

TEST_F(AddBoosterPopupTest, EachConsumerOffersThePopupPreparedForItsResource) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<game::Consumer>()> make;
        RewardType type;
        const char* title;
    };
    const Row rows[] = {
        {"hint", [] { return std::make_shared<game::HintConsumer>(); }, RewardType::Hint, "OUT OF HINT"},
        {"link", [] { return std::make_shared<game::ConnectConsumer>(); }, RewardType::Connect,
         "OUT OF CONNECT"},
        {"skip", [] { return std::make_shared<game::PassConsumer>(); }, RewardType::Pass, "OUT OF PASS"},
        {"life", [] { return std::make_shared<game::LifeConsumer>(); }, RewardType::Life, "OUT OF LIFE"},
    };
    Build();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The consumer is a temporary that is gone after this line, while the popup belongs to the
        // scene. GetPopup also prepares it, so the title and reward change from row to row without
        // Open being called.
        game::BasePopup* offered = row.make()->GetPopup();
        EXPECT_EQ(offered, popup);
        ASSERT_NE(popup->PackReward(), nullptr);
        EXPECT_EQ(popup->PackReward()->Type(), row.type);
        EXPECT_EQ(TextOf(popup->titleText), row.title);
        EXPECT_FALSE(popup->Visible()) << "offered, not shown";
    }

    // A scene without the popup offers none.
    Restart();
    // Ready runs without Build this time, so the scene has no popup to find and every consumer
    // must return null.
    Ready();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.make()->GetPopup(), nullptr);
    }
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST_F(AddBoosterPopupTest, BuyingTheInAppPackClosesThePopup) {
    remote.values["Shop"] = R"({"IapBoosters": [{"id": "pass_pack", "rws": [{"type": 1, "A": 3}]}]})";
    Restart();
    Build();
    Open(RewardType::Pass);
    ASSERT_TRUE(popup->boosterPack->GetGameObject().ActiveSelf());
    // Raised by hand instead of going through a purchase, so the test covers only the popup's
    // answer to a completed one.
    popup->boosterPack->buyButton->Completed.Raise(*popup->boosterPack->buyButton);
    Seconds(1);
    EXPECT_FALSE(popup->Visible());
}

}  // namespace
}  // namespace game_test
