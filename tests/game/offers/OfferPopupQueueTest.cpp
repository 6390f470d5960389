/*
 * Takes offers from a queued step or a direct ShowOffer call through to the popup, its content and
 * the menu buttons, in a small scene built by hand. The fixture registers bare prefabs, launches
 * with the Offers table, builds App, canvas and popup, and then lets the manager create its
 * offers. A test changes a record, the player or the clock, calls the manager or the queue, steps
 * the engine so that animations run, and reads the resulting state. Queued steps also need a call
 * to QueueCommandExecutor::Begin. The last test stands apart and checks the grid scaler's
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/purchasing/Product.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProAdapter.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/offers/BaseOfferPopupItem.h"
#include "game/offers/ChooseOneOfferPopupItem.h"
#include "game/offers/GridLayoutCellScaler.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/OfferQueueCommand.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/offers/OfferFixture.h"

namespace {

using game::OfferManager;
using game::QueueCommandExecutor;

// The outer key is the id a purchase arrives with, and "I" is the slot by which the tests look an
// offer up, so a buy of "last" belongs to slot "LoggedIn2". The entries differ where a test needs
// it: two purchases left or one, a discount or none, a run of 60 or 90 minutes or no "Du" at all.
// In "trio" the two "Cos" counts cut three rewards into slices of 1 and 1, and the last product
// takes the remaining 3 - 2 = 1.
constexpr const char* Offers = R"({
    "pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 60, "Left": 2, "Dsc": 25, "Rws": [{"type": 0, "A": 300}]},
    "last": {"I": "LoggedIn2", "As": "offer_plain", "Du": 90, "Left": 1, "Rws": [{"type": 3, "A": 1}]},
    "boost": {"I": "OutOfBoosters", "As": "offer_plain", "Left": 1, "Rws": [{"type": 1, "A": 2}]},
    "trio": {"I": "LoggedIn3", "As": "offer_choose_one", "Left": 3, "Prs": ["c1", "c2", "c3"], "Cos": [1, 1],
             "Col": 3, "Dscs": [0, 20], "Rws": [{"type": 0, "A": 1}, {"type": 0, "A": 2}, {"type": 0, "A": 3}]}
})";

// Text and adapter sit on the same object, and the adapter has its target before it is handed out,
// so a caller can write or read text through it at once.
engine::Ref<framework::TextAdapter> Label(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* adapter = object->AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(object->AddComponent<engine::ui::Text>());
    return adapter;
}

// The Image and the engine Button go on first, so both are on the object by the time UIButton is
// added. Callers that need a PurchasedButton add it to the same object through GetGameObject().
game::UIButton* Button(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>();
    return object->AddComponent<game::UIButton>();
}

// A scene with the App, the transition layer, the offer popup and a plain content template.
class OfferPopupQueueTest : public game_test::OfferFixture {
protected:
    // Goes from what is looked up to what looks it up: prefabs before Launch, the App's scaler and
    // the ZUIManager's canvas before the popup, and CreateOffers once the whole scene stands.
    void SetUp() override {
        OfferFixture::SetUp();
        // The builder hangs the children under the root it receives and stores them in the item's
        // fields. Fields it leaves out, such as rewardsContainer and discount, are not wired in
        // this scene, so a test here that needs them must add them first.
        engine::Resources::RegisterPrefab("OfferPopupItem", engine::Prefab("OfferPopupItem", [](engine::GameObject& root) {
            auto* item = root.AddComponent<game::OfferPopupItem>();
            item->closeButton = Button("Close", &root);
            item->timerText = Label("Timer", &root);
            item->discountText = Label("Discount", &root);
            auto* buy = Button("Buy", &root)->GetGameObject().AddComponent<game::PurchasedButton>();
            buy->priceText = Label("Price", &buy->GetGameObject());
            item->button = buy;
        }));
        engine::Resources::RegisterPrefab("OfferButton", engine::Prefab("OfferButton", [](engine::GameObject& root) {
            root.AddComponent<engine::ui::Image>();
            root.AddComponent<engine::ui::Button>();
            auto* button = root.AddComponent<game::OfferButton>();
            button->timer = Label("Timer", &root);
            button->discount = engine::GameObject::Create("Badge", &root);
            button->discountText = Label("Percent", button->discount.Get());
        }));
        engine::Resources::RegisterPrefab("ChooseOneOfferPopupItem", engine::Prefab("ChooseOneOfferPopupItem", [](engine::GameObject& root) {
            auto* item = root.AddComponent<game::ChooseOneOfferPopupItem>();
            item->closeButton = Button("Close", &root);
            // Names a prefab that this SetUp does not register. The tests below judge rewards by
            // what the buttons hold, not by reward views.
            item->rewardPrefab = "NoSuchRewardView";
            // Three sets, one for each product of "trio". The vectors run in parallel: index i in
            // each of them belongs to product i, so an entry must be added to all of them
            // together.
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                auto* buy = Button("Buy" + n, &root)->GetGameObject().AddComponent<game::PurchasedButton>();
                buy->priceText = Label("Price", &buy->GetGameObject());
                item->buttons.emplace_back(buy);
                item->rewardParents.emplace_back(engine::GameObject::Create("Rewards" + n, &root));
                item->discounts.emplace_back(engine::GameObject::Create("Badge" + n, &root));
                item->discountTexts.emplace_back(Label("Percent" + n, item->discounts.back().Get()));
                auto* locked = engine::GameObject::Create("Locked" + n, &root);
                // Lock and tick both start inactive, so an active one seen by a test was switched
                // on by the content.
                locked->SetActive(false);
                item->lockedImages.emplace_back(locked);
                auto* tick = engine::GameObject::Create("Tick" + n, &root);
                tick->SetActive(false);
                item->tickImages.emplace_back(tick);
            }
            item->grids.emplace_back(engine::GameObject::Create("Grid", &root)->AddComponent<engine::ui::GridLayoutGroup>());
        }));
        Launch(Offers);
        auto* app = engine::GameObject::Create("App")->AddComponent<game::App>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        app->scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        auto* zui = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        zui->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        {
            // The popup is put together inside one BuildScope: durations, animated elements and
            // the content parent are all set before the scope closes.
            engine::Engine::BuildScope build(*engine);
            auto* object = engine::GameObject::Create("OfferPopup", canvas);
            object->AddComponent<engine::ui::Image>();
            auto* holder = object->AddComponent<framework::zui::Popup>();
            auto* body = engine::GameObject::Create("Body", object);
            body->AddComponent<engine::ui::Image>();
            auto* element = body->AddComponent<framework::zui::UIElement>();
            // Half a second each way. The tests rely on it: 1.0 s of waiting covers the show and
            // 0.6 s covers the hide.
            element->showingDuration = element->hidingDuration = 0.5f;
            holder->animatedElements.emplace_back(element);
            popup = object->AddComponent<game::OfferPopup>();
            popup->parent = body;
        }
        // The new components get a frame before PopupService is initialized and the offers are
        // created.
        engine->StepFrames(1);
        game::PopupService::Initialize();
        manager->CreateOffers();
        // Counts cancelled steps across the whole test. The count is not reset, so a test that
        // loops would have to do that itself.
        QueueCommandExecutor::QueueCanceled().Subscribe([this](game::QueueCommand&) { ++canceled; });
    }

    // Adds the step but does not begin the queue, so a test can line up several offers first. The
    // completion time goes into the one field `ended`, which after several steps holds that of the
    // last to complete.
    std::shared_ptr<game::OfferQueueCommand> Queue(const std::string& slot, double delay) {
        auto command = std::make_shared<game::OfferQueueCommand>(*manager, OfferManager::GetOfferData(slot), delay, 0);
        command->Completed.Subscribe([this](game::QueueCommand&) { ended = engine->RealNow(); });
        QueueCommandExecutor::Add(command);
        return command;
    }
    void Wait(double seconds) { engine->StepSeconds(seconds); }
    // Hands the manager a finished purchase directly, with no store involved and only the product
    // id filled in. The callers make the offer the open one beforehand, by ShowOffer or by
    // SetOpenOffer.
    void Buy(const std::string& productId) {
        engine::sdk::Product product;
        product.definition.id = productId;
        manager->Store_PurchaseCompleted(product);
    }
    // Looks only at the hold kept under the queue's own key, so a hold under another key would not
    // show up here.
    static bool InputFree() { return !game::App::IsHeld(QueueCommandExecutor::InputKey); }

    // Made on first use and then reused, so the manager's buttons and a later ChildCount concern
    // the same object.
    engine::GameObject* Menu() {
        if (!menu) menu = engine::GameObject::Create("OfferButtons");
        return menu;
    }

    game::OfferPopup* popup = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* menu = nullptr;
    // -1 means that no step has completed yet; a real completion time is 0 or more.
    double ended = -1;
    int canceled = 0;
};

// The hide lasts 0.5 s but the test waits 0.6 s before it notes `hidden`, about 0.1 s late. With a
// delay of 2 the step ends some 1.9 s after that mark, and with a delay of 0 about 0.1 s before
// it. The tolerance of 0.3 takes in both.
TEST_F(OfferPopupQueueTest, AClosedOfferEndsItsStepAfterTheDelayCountedFromTheHide) {
    for (const double delay : {0.0, 2.0}) {
        SCOPED_TRACE(delay);
        // Without this reset the second round could pass the ASSERT_GE below on the time left by
        // the first.
        ended = -1;
        auto command = Queue("LoggedIn", delay);
        QueueCommandExecutor::Begin();
        Wait(1.0);
        ASSERT_TRUE(popup->Visible());
        EXPECT_EQ(popup->GetName(), "LoggedIn");
        EXPECT_TRUE(InputFree()) << "the shown offer gives input back";
        EXPECT_EQ(manager->OpenOffer()->ID, "LoggedIn");
        // Raises the click event itself, with the button as sender, so no pointer input has to be
        // simulated.
        popup->PopupItem()->closeButton->Click.Raise(*popup->PopupItem()->closeButton);
        Wait(0.6);  // the hide
        EXPECT_FALSE(popup->Visible());
        EXPECT_FALSE(manager->OpenOffer()) << "forgotten once hidden";
        const double hidden = engine->RealNow();
        Wait(delay + 0.3);
        ASSERT_GE(ended, 0);
        EXPECT_NEAR(ended - hidden, delay, 0.3);
    }
}

TEST_F(OfferPopupQueueTest, TheContentShowsTheCountdownAndTheDiscount) {
    Queue("LoggedIn", 0);
    QueueCommandExecutor::Begin();
    Wait(1.0);
    auto* item = popup->PopupItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Available(), 2);
    EXPECT_EQ(item->MaxAvailable(), 2);
    EXPECT_EQ(item->discountText->GetText(), "%25");
    // Only the start is compared: a 60-minute run seen a moment after it began reads 59 minutes
    // and some seconds, and the seconds depend on how long the test has stepped.
    EXPECT_EQ(item->timerText->GetText().rfind("59m", 0), 0u) << item->timerText->GetText();
    ASSERT_TRUE(item->button->Rewards());
    EXPECT_EQ(item->button->Rewards()->size(), 1u);
}

// Two offers are queued on purpose. The second has not had its turn when the first is tapped, so
// an empty queue afterwards proves that waiting steps are dropped too, not just the one on screen.
TEST_F(OfferPopupQueueTest, ABuyTapCancelsTheQueueAndFreesInput) {
    Queue("LoggedIn", 0);
    Queue("LoggedIn2", 0);
    QueueCommandExecutor::Begin();
    Wait(1.0);
    popup->PopupItem()->button->OnTap();
    Wait(0.2);
    // At least one, since the test does not fix how many of the two steps report a cancel.
    EXPECT_GE(canceled, 1);
    EXPECT_TRUE(QueueCommandExecutor::Items().empty());
    EXPECT_TRUE(InputFree());
}

// "pack" goes from 2 purchases to 1 and stays on screen; "last" goes from 1 to 0 and closes.
TEST_F(OfferPopupQueueTest, ABuyAtTheLastPurchaseHidesThePopupAndOneWithMoreLeftKeepsIt) {
    const struct {
        const char* slot;
        const char* product;
        int leftAfter;
        bool visibleAfter;
    } rows[] = {{"LoggedIn", "pack", 1, true}, {"LoggedIn2", "last", 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slot);
        ASSERT_TRUE(manager->ShowOffer(OfferManager::GetOfferData(row.slot)));
        Wait(1.0);
        Buy(row.product);
        EXPECT_EQ(OfferManager::GetOfferData(row.slot)->Left, row.leftAfter);
        // Read right after the purchase with no engine step between, so on the last purchase the
        // popup must stop counting as visible within the call itself.
        EXPECT_EQ(popup->Visible(), row.visibleAfter);
        // Closes what the first row left open, so that the second row's ShowOffer starts from a
        // hidden popup.
        popup->Hide(true);
        Wait(0.2);
    }
}

// The purchases are used up after the offers were created, so the record still exists and the
// refusal has to come when the step tries to show it.
TEST_F(OfferPopupQueueTest, AnOfferThatCannotShowEndsItsStepAtOnceAndIsNotRemembered) {
    OfferManager::GetOfferData("LoggedIn2")->SetLeft(0);
    auto command = Queue("LoggedIn2", 0);
    QueueCommandExecutor::Begin();
    // Shorter than one 0.5 s animation, and nobody taps close: the step has to complete by itself,
    // or the queue would stand still with input held.
    Wait(0.2);
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(manager->OpenOffer());
    EXPECT_TRUE(InputFree());
}

TEST_F(OfferPopupQueueTest, AnOwnerOfNoAdsIsNeverShownTheNoAdsOffer) {
    // The Offers table above has no entry for this slot, so its record is saved straight into the
    // cache, under the slot's name, where GetOfferData finds it.
    framework::CacheSystem::Save("NoAds", R"({"I": "NoAds", "As": "offer_plain", "Product": "no_ads_offer",
                                             "Left": 1, "Du": 60, "CreatedTime": "2026-03-05T10:00:00.000Z"})");
    game::User::SetNoAds(true);
    EXPECT_FALSE(manager->ShowOffer(OfferManager::GetOfferData("NoAds")));
    EXPECT_FALSE(manager->OpenOffer());
    manager->CreateButtons(Menu());
    EXPECT_FALSE(manager->Button("NoAds"));
    // The counter-check: with the flag cleared the untouched record is shown, so the refusals
    // above came from owning no-ads and not from a bad record.
    game::User::SetNoAds(false);
    EXPECT_TRUE(manager->ShowOffer(OfferManager::GetOfferData("NoAds"))) << "the same record for a player without it";
}

// Three buttons take three ways: "LoggedIn2" goes by a purchase, "LoggedIn" by the end of its 60
// minutes, and "LoggedIn3", which has no "Du", stays.
TEST_F(OfferPopupQueueTest, MenuButtonsCountDownTheirRunAndGoWhenItEndsOrTheOfferIsUsedUp) {
    manager->CreateButtons(Menu());
    game::OfferButton* pack = manager->Button("LoggedIn");
    ASSERT_TRUE(pack);
    ASSERT_TRUE(manager->Button("LoggedIn2"));
    EXPECT_FALSE(manager->Button("OutOfBoosters")) << "not activated yet";
    EXPECT_TRUE(pack->discount->ActiveSelf());
    EXPECT_EQ(pack->discountText->GetText(), "%25");
    // Called by hand here; the timer label is read only after this update has written it.
    manager->OnUpdated();
    EXPECT_EQ(pack->timer->GetText().rfind("59m", 0), 0u) << pack->timer->GetText();

    // A buy at the last purchase removes that offer's button.
    manager->SetOpenOffer(OfferManager::GetOfferData("LoggedIn2"));
    // The offer was made the open one without showing the popup, so the button's removal depends
    // on the purchase alone. Its 90-minute run would outlast the 60 minutes added below.
    Buy("last");
    EXPECT_FALSE(manager->Button("LoggedIn2"));

    // The run ends while the menu stays open.
    At(now + engine::TimeSpan::FromMinutes(60));
    engine->StepFrames(1);
    manager->OnUpdated();
    EXPECT_FALSE(manager->Button("LoggedIn"));
    // The manager has already forgotten the button; the extra frame lets its object leave the menu
    // before the children are counted.
    engine->StepFrames(1);
    EXPECT_EQ(Menu()->ChildCount(), 1u);
    EXPECT_TRUE(manager->Button("LoggedIn3")) << "a run until midnight goes on";
}

// Closes 1 and 3 open nothing, closes 2 and 4 open the offer. No purchase is made, so the offer's
// single "Left" lasts through all four rounds.
TEST_F(OfferPopupQueueTest, ClosingTheAddBoosterPopupOpensTheOutOfBoostersOfferEverySecondTime) {
    manager->CreateButtons(Menu());
    std::vector<bool> opened;
    for (int close = 1; close <= 4; ++close) {
        manager->ShowInteractionOffer();
        opened.push_back(popup->Visible());
        if (close == 1) EXPECT_TRUE(manager->Button("OutOfBoosters")) << "the first close makes its button";
        // Runs after the odd rounds too, where nothing was shown, so that each round's Visible()
        // reflects that round only.
        popup->Hide(true);
        Wait(0.1);
    }
    EXPECT_EQ(opened, (std::vector<bool>{false, true, false, true}));
}

// With three products, 3 - Left is the index of the one on sale: Left 3 gives 0 ("BLL") and Left 1
// gives 2, with the two before it ticked ("TTB"). Left 4 would give -1, more purchases than
// products; the content then logs an error and leaves all three buyable.
TEST_F(OfferPopupQueueTest, AChooseOneOfferSellsItsProductsInOrder) {
    const struct {
        int left;
        const char* layout;  // per product: B buyable, L locked, T ticked (its button hidden)
        bool error;
    } rows[] = {{3, "BLL", false}, {1, "TTB", false}, {4, "BBB", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.left);
        OfferManager::GetOfferData("LoggedIn3")->SetLeft(row.left);
        // Emptied per row, so that an error logged by one row cannot answer for another.
        logs.clear();
        ASSERT_TRUE(manager->ShowOffer(OfferManager::GetOfferData("LoggedIn3")));
        engine->StepFrames(2);
        auto* item = dynamic_cast<game::ChooseOneOfferPopupItem*>(popup->PopupItem());
        ASSERT_TRUE(item);
        std::string layout;
        for (int i = 0; i < 3; ++i) {
            // A bought product shows its tick in place of its button, so the hidden state is
            // tested first and outranks the lock, both in the layout letter and in the lock
            // image's check.
            const bool hidden = !item->buttons[i]->GetGameObject().ActiveSelf();
            const bool locked = !item->buttons[i]->Interactable();
            EXPECT_EQ(item->tickImages[i]->ActiveSelf(), hidden);
            EXPECT_EQ(item->lockedImages[i]->ActiveSelf(), locked && !hidden);
            layout += hidden ? 'T' : locked ? 'L' : 'B';
        }
        EXPECT_EQ(layout, row.layout);
        EXPECT_EQ(Logged("Available must lower-equal to the products"), row.error);
        // Each product sells its own slice, the last one the rest.
        EXPECT_EQ(item->buttons[0]->Rewards()->size(), 1u);
        EXPECT_EQ(item->buttons[2]->Rewards()->size(), 1u);
        EXPECT_EQ(item->buttons[1]->ProductId(), "c2");
        // "Dscs" is {0, 20}: a 0 means no badge, while 20 gives one. The wording here, "20%
        // Value!", differs from the "%25" of the plain content.
        EXPECT_FALSE(item->discounts[0]->ActiveSelf());
        EXPECT_TRUE(item->discounts[1]->ActiveSelf());
        EXPECT_EQ(item->discountTexts[1]->GetText(), "20% Value!");
        // Comes from "Col" in the offer's entry.
        EXPECT_EQ(item->grids[0]->ConstraintCount(), 3);
        popup->Hide(true);
        engine->StepFrames(1);
    }
}

// The first row's name calls 382.35 half the reference width, so the factor is 0.5: a cell of 155
// becomes 77.5 and a spacing of 30 becomes 15. A fit flag keeps its own value at full size and
// leaves the others scaled, which is why each row sets at most one.
TEST_F(OfferPopupQueueTest, TheGridScalerSizesCellsAndSpacingByTheContentsWidth) {
    const struct {
        const char* name;
        bool fitX, fitY, fitSpacing;
        engine::Vector2 cell, spacing;
    } rows[] = {
        {"half the reference width", false, false, false, {77.5f, 77.5f}, {15, 15}},
        {"the cell width kept", true, false, false, {155, 77.5f}, {15, 15}},
        {"the cell height kept", false, true, false, {77.5f, 155}, {15, 15}},
        {"the spacing kept", false, false, true, {77.5f, 77.5f}, {30, 30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* content = engine::GameObject::Create("Content", canvas);
        content->Transform().SetSizeDelta({382.35f, 600});
        auto* grid = engine::GameObject::Create("Grid", content)->AddComponent<engine::ui::GridLayoutGroup>();
        auto* scaler = content->AddComponent<game::GridLayoutCellScaler>();
        scaler->layoutGroup = grid;
        scaler->fitX = row.fitX;
        scaler->fitY = row.fitY;
        scaler->fitSpacing = row.fitSpacing;
        scaler->Adjust();
        EXPECT_TRUE(scaler->Initialized());
        EXPECT_NEAR(grid->CellSize().x, row.cell.x, 0.01);
        EXPECT_NEAR(grid->CellSize().y, row.cell.y, 0.01);
        EXPECT_NEAR(grid->Spacing().x, row.spacing.x, 0.01);
        EXPECT_NEAR(grid->Spacing().y, row.spacing.y, 0.01);
    }
    // Made before the App had a canvas scaler: nothing changes.
    game::App::Instance()->scaler = nullptr;
    auto* grid = engine::GameObject::Create("Grid", canvas)->AddComponent<engine::ui::GridLayoutGroup>();
    auto* scaler = grid->GetGameObject().AddComponent<game::GridLayoutCellScaler>();
    scaler->layoutGroup = grid;
    scaler->Adjust();
    // An Adjust without a canvas scaler must not count as done. The 100 is the size the grid came
    // with, which also shows that the 155 above is not taken from the grid.
    EXPECT_FALSE(scaler->Initialized());
    EXPECT_NEAR(grid->CellSize().x, 100, 0.01);
}

}  // namespace
