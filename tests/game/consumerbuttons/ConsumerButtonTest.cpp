/*
 * Checks the buttons that show a price and charge it when tapped, in their text, icon and combined
 * kinds. A test builds a button, binds a consumer with Initialize and taps it; the fixture then
 * records whether Executed or NonExecuted fired, and the player's coins, logged events and shop
 * popup show the effect. Rebinding and destroying are covered as well, since a button listens to
 * its consumer's amount and may have an icon load under way. The icon tests finish those loads by
 * hand, so results can arrive late or out of order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProAdapter.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/ZUIManager.h"
#include "game/consumerbuttons/ImageConsumerButton.h"
#include "game/consumerbuttons/TextConsumerButton.h"
#include "game/consumerbuttons/TextImageConsumerButton.h"
#include "game/consumers/CoinConsumer.h"
#include "game/consumers/FreeConsumer.h"
#include "game/consumers/HintConsumer.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/player/PlayerFixture.h"
#include "game/popups/BasePopup.h"
#include "tests/game/icons/SlowIconTable.h"

namespace game_test {
namespace {

using game::ConsumerButton;

class ShopPopup : public game::BasePopup {};

// Coins whose shortage opens the test's shop, as the store screen's will.
class CoinsSoldInTheShop : public game::CoinConsumer {
public:
    game::BasePopup* shop = nullptr;
    game::BasePopup* GetPopup() override {
        // The base version still runs, but its result is dropped in favour of the test's shop,
        // which is null until a test sets it.
        CoinConsumer::GetPopup();
        return shop;
    }
};

template <class T>
std::shared_ptr<T> Price(int amount) {
    auto consumer = std::make_shared<T>();
    consumer->SetAmount(amount);
    // This text comes back as the reason parameter of the out_of_coins event, where the tap test
    // looks for it.
    consumer->Reason = "unlock";
    return consumer;
}

class ConsumerButtonTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    void Frame() { engine->StepFrames(1); }
    // A hidden shop over the transition manager, sliding in within half a second.
    ShopPopup* MakeShop() {
        auto* zui = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        // The manager is given the fixture's canvas, the same one the shop is created under.
        zui->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Shop", canvas);
        auto* holder = object->AddComponent<framework::zui::Popup>();
        engine::GameObject* body = engine::GameObject::Create("Body", object);
        body->AddComponent<engine::ui::Image>();
        auto* element = body->AddComponent<framework::zui::UIElement>();
        element->showingDuration = 0.5f;
        holder->animatedElements.emplace_back(element);
        // The popup component goes on last, onto an object that already carries the holder with
        // its animated element.
        return object->AddComponent<ShopPopup>();
    }
    // A button of kind T with a text, and an icon under a holder of its own.
    template <class T>
    T* MakeButton() {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Price", canvas);
        object->AddComponent<engine::ui::Button>();
        engine::GameObject* label = engine::GameObject::Create("Label", object);
        auto* adapter = label->AddComponent<framework::TextMeshProAdapter>();
        adapter->SetTarget(label->AddComponent<engine::ui::Text>());
        iconHolder = engine::GameObject::Create("IconHolder", object);
        auto* icon = engine::GameObject::Create("Icon", iconHolder)->AddComponent<engine::ui::Image>();
        auto* button = object->AddComponent<T>();
        // Both wirings are settled at compile time: text for kinds derived from
        // TextConsumerButton, icon for any kind that has such a member. One helper can therefore
        // build all three kinds, and the label and icon objects exist even when the kind uses
        // neither.
        if constexpr (std::is_base_of_v<game::TextConsumerButton, T>) button->text = adapter;
        if constexpr (requires { button->icon; }) button->icon = icon;
        // Each payment appends its flag, so the vector's length gives the number of payments and
        // its contents their outcome.
        button->Executed.Subscribe([this](ConsumerButton&, bool paid) { executed.push_back(paid); });
        button->NonExecuted.Subscribe([this](ConsumerButton&) { ++nonExecuted; });
        return button;
    }
    void Tap(ConsumerButton& button) {
        engine::input::PointerEventData data;
        engine::input::ExecuteEvents::Execute(&button.GetGameObject(), data,
                                              engine::input::EventKind::PointerClick);
    }
    static std::string TextOf(const game::TextConsumerButton& button) { return button.text->GetText(); }

    engine::GameObject* canvas = nullptr;
    // Refers to the most recently made button's holder, as MakeButton overwrites it.
    engine::GameObject* iconHolder = nullptr;
    std::vector<bool> executed;
    int nonExecuted = 0;
};

TEST_F(ConsumerButtonTest, ATapPaysOrOpensWhatSellsTheMissingResource) {
    FreshUser();
    auto* shop = MakeShop();
    Frame();
    struct Row {
        const char* name;
        std::shared_ptr<game::Consumer> consumer;
        int taps;
        std::vector<bool> executed;
        int nonExecuted;
        bool shopOpens;
        int coinsAfter;
        std::size_t outOfCoins;
    };
    // Every row starts with 5 coins: a price of 30 fails and leaves 5, while a price of 3 is paid
    // and leaves 2.
    auto tooDear = Price<CoinsSoldInTheShop>(30);
    tooDear->shop = shop;
    auto affordable = Price<CoinsSoldInTheShop>(3);
    affordable->shop = shop;
    // The free row taps three times and expects three payments, so a button is not used up by its
    // first one. The ad row fails without opening the shop or logging out_of_coins, which belong
    // to a shortage of coins.
    const Row rows[] = {
        {"too few coins", tooDear, 1, {}, 1, true, 5, 1},
        {"enough coins", affordable, 1, {true}, 0, false, 2, 0},
        {"free, every tap", Price<game::FreeConsumer>(0), 3, {true, true, true}, 0, false, 5, 0},
        {"a rewarded ad with none ready", Price<game::RewardedVideosConsumer>(0), 1, {}, 1, false, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Coins, popup and records outlive a row, so each is put back before the next button is
        // made; the first row, for one, leaves the shop open.
        manager->user->SetCoin(5);
        shop->Hide(true);
        executed.clear();
        nonExecuted = 0;
        // Events pile up over the whole test, so only those logged after this point are counted
        // for the row.
        const std::size_t eventsBefore = Events().size();
        auto* button = MakeButton<game::TextConsumerButton>();
        Frame();
        button->Initialize(row.consumer);
        for (int i = 0; i < row.taps; ++i) Tap(*button);
        EXPECT_EQ(executed, row.executed);
        EXPECT_EQ(nonExecuted, row.nonExecuted);
        EXPECT_EQ(shop->Visible(), row.shopOpens);
        EXPECT_EQ(manager->user->Coin(), row.coinsAfter);
        std::size_t outOfCoins = 0;
        for (std::size_t i = eventsBefore; i < Events().size(); ++i) {
            if (Events()[i]["name"] == "out_of_coins") {
                ++outOfCoins;
                EXPECT_EQ(Events()[i]["parameters"]["reason"], "unlock");
            }
        }
        EXPECT_EQ(outOfCoins, row.outOfCoins);
        engine::Destroy(&button->GetGameObject());
    }
}

TEST_F(ConsumerButtonTest, AFailingPaymentIsLoggedAndTheButtonStaysUsable) {
    // No player record yet: the free price cannot save it.
    auto* button = MakeButton<game::TextConsumerButton>();
    Frame();
    button->Initialize(Price<game::FreeConsumer>(0));
    Tap(*button);
    // The failed payment raises no Executed and does not escape from the tap; it ends up in the
    // log.
    EXPECT_TRUE(executed.empty());
    EXPECT_TRUE(Logged("paying free failed"));

    FreshUser();
    // The same button with the same consumer pays once a player record exists, with no second
    // Initialize.
    Tap(*button);
    EXPECT_EQ(executed, std::vector<bool>{true});
}

TEST_F(ConsumerButtonTest, TheButtonFollowsOnlyItsCurrentConsumerAndNoneOnceDestroyed) {
    FreshUser();
    auto* button = MakeButton<game::TextConsumerButton>();
    Frame();
    // Before a consumer is bound the button already carries a default name and an empty amount, so
    // IsInitialized is what tells it apart from a bound one.
    EXPECT_EQ(button->Name, "free");
    EXPECT_EQ(button->Amount, "");
    EXPECT_FALSE(button->IsInitialized());

    auto first = Price<game::CoinConsumer>(30);
    button->Initialize(first);
    EXPECT_EQ(button->Name, "coin");
    EXPECT_EQ(TextOf(*button), "x30");
    // Changing the consumer reaches the bound button without another Initialize: the amount goes
    // from 30 to 40 and the label from x30 to x40.
    first->SetAmount(40);
    EXPECT_EQ(button->Amount, "40");
    EXPECT_EQ(TextOf(*button), "x40");

    auto second = Price<game::HintConsumer>(2);
    button->Initialize(second);
    // The first consumer changes after the rebind. The button must keep the second one's 2, and
    // the empty listener list shows that it unsubscribed and does not merely ignore the news.
    first->SetAmount(99);
    EXPECT_EQ(button->Amount, "2") << "the old consumer no longer reaches the button";
    EXPECT_EQ(first->AmountChanged.ListenerCount(), 0u);
    second->SetAmount(3);
    EXPECT_EQ(button->Amount, "3");
    EXPECT_EQ(TextOf(*button), "x3");

    engine::Destroy(&button->GetGameObject());
    // The listener count is read after a frame, which gives the destruction time to finish.
    Frame();
    EXPECT_EQ(second->AmountChanged.ListenerCount(), 0u);
    second->SetAmount(4);  // reaches nothing that is gone
    // This button is new and was never initialized, so the tap has nothing to charge and only
    // logs.
    Tap(*MakeButton<game::TextConsumerButton>());
    EXPECT_TRUE(Logged("tapped with no consumer"));
}

class ConsumerButtonIconTest : public ConsumerButtonTest {
protected:
    // The player record and the icon table are in place before any button is made, so the icon
    // tests can bind consumers straight away.
    void SetUp() override {
        ConsumerButtonTest::SetUp();
        FreshUser();
        table.Register();
    }
    // Holds each load open until Finish is called with its index, and keeps the load's
    // cancellation token for the tests to inspect.
    SlowIconTable table;
    // Two separate sprites, so a comparison tells which consumer's icon was set.
    SlowIconTable::Sprite coin = engine::render::Shapes::Circle(16);
    SlowIconTable::Sprite hint = engine::render::Shapes::Circle(24);
};

TEST_F(ConsumerButtonIconTest, ALoadStartedForAnEarlierConsumerNeverLands) {
    struct Row {
        const char* name;
        bool textToo;
    };
    for (const Row& row : {Row{"icon", false}, Row{"text and icon", true}}) {
        SCOPED_TRACE(row.name);
        // A table kept from the first row would answer at once and start no load. Static state is
        // therefore reset and a new table registered, which also makes the load indices start at 0
        // again.
        framework::StaticState::ResetAll();
        table = SlowIconTable();
        table.Register();
        // The cast gives both branches of the conditional one pointer type, since the two button
        // kinds are different classes.
        ConsumerButton* button =
            row.textToo ? static_cast<ConsumerButton*>(MakeButton<game::TextImageConsumerButton>())
                        : MakeButton<game::ImageConsumerButton>();
        auto* icon = iconHolder->Child(0)->GetComponent<engine::ui::Image>();
        Frame();
        // Rebinding before anything has finished leaves two loads open: index 0 for the coin price
        // and index 1 for the hint price.
        button->Initialize(Price<game::CoinConsumer>(10));
        button->Initialize(Price<game::HintConsumer>(1));
        ASSERT_EQ(table.loads.size(), 2u);
        EXPECT_TRUE(table.tokens[0].IsCancellationRequested()) << "the rebind gave the first load up";
        // The newer load finishes first. Its table holds both icons, so getting the hint shows
        // that the choice follows the current consumer.
        table.Finish(1, {{"coin", coin}, {"hint", hint}});
        Frame();
        EXPECT_EQ(icon->GetSprite(), hint);
        // The abandoned load now delivers a coin icon, and the hint already shown must survive it.
        table.Finish(0, {{"coin", coin}});
        Frame();
        EXPECT_EQ(icon->GetSprite(), hint);
    }
}

TEST_F(ConsumerButtonIconTest, TheTextVariantHidesTheIconsHolderWhenThereIsNoIcon) {
    auto* button = MakeButton<game::TextImageConsumerButton>();
    Frame();
    button->Initialize(Price<game::HintConsumer>(1));
    // The table arrives without a hint entry, so the load succeeds but this consumer has no icon,
    // and the whole holder is hidden.
    table.Finish(0, {{"coin", coin}});
    Frame();
    EXPECT_FALSE(iconHolder->ActiveSelf());
    // No further Finish is called: the coin icon comes from the table already loaded, and the
    // holder hidden a moment ago has to be shown again.
    button->Initialize(Price<game::CoinConsumer>(10));
    Frame();
    EXPECT_TRUE(iconHolder->ActiveSelf()) << "the kept table answers at once";
    EXPECT_EQ(iconHolder->Child(0)->GetComponent<engine::ui::Image>()->GetSprite(), coin);
}

TEST_F(ConsumerButtonIconTest, ADestroyedButtonGivesItsLoadUpAndIsNotWrittenInto) {
    auto* button = MakeButton<game::TextImageConsumerButton>();
    Frame();
    button->Initialize(Price<game::CoinConsumer>(10));
    // The button goes away while its load is still open, and the cancelled token shows that
    // destruction gave the load up.
    engine::Destroy(&button->GetGameObject());
    Frame();
    EXPECT_TRUE(table.tokens[0].IsCancellationRequested());
    // Nothing is compared after this. The load is completed with the button gone, and the test
    // passes if that result is dropped without touching the destroyed objects.
    table.Finish(0, {{"coin", coin}});
    Frame();
}

}  // namespace
}  // namespace game_test
