/*
 * Runs the offer templates that the game registers itself, in place of hand-made prefabs, and
 * checks what the player would see and what each buy button would grant. SetUp registers the
 * templates and calls Start, which sets the level, launches, feeds the shop and rules through the
 * remote configuration, builds the scene and creates the offers. Most checks then open a slot
 * through Open, which returns the popup's content as the expected type. The others build the
 * no-ads button or popup, fill a menu, or let the queue show the offers one after another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/zui/UIElementsGroup.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/offers/BaseOfferPopupItem.h"
#include "game/offers/ChooseOneOfferPopupItem.h"
#include "game/offers/NoAdsButton.h"
#include "game/offers/NoAdsOfferPopupItem.h"
#include "game/offers/NoAdsPopup.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferFixture.h"
#include "game/offers/OfferPopup.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/NoAdsReward.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/OfferPopups.h"
#include "game/scenes/RewardTemplates.h"

namespace {

using game::OfferManager;
using game::QueueCommandExecutor;

// The slots are listed in the order in which the queue and menu tests expect them back. In "pack"
// only the second reward names its own place. "c1" is both the offer's key and its first product;
// with Left 2 of three products, one counts as already bought. Its "Cos" {1, 2} cut four rewards
// into slices of 1 and 2, and the last product gets 4 - 3 = 1.
constexpr const char* Offers = R"({
    "no_ads": {"I": "NoAds", "As": "offer_noads", "Left": 1, "Rws": [{"type": 5, "A": 1}]},
    "pack": {"I": "LoggedIn", "As": "offer_plain", "Du": 60, "Left": 2, "Dsc": 40,
             "Rws": [{"type": 0, "A": 300}, {"type": 3, "A": 2, "Pl": "gift"}]},
    "plain": {"I": "LoggedIn2", "As": "offer_plain", "Du": 60, "Left": 1, "Rws": [{"type": 0, "A": 50}]},
    "c1": {"I": "LoggedIn3", "As": "offer_choose_one", "Du": 60, "Left": 2, "Prs": ["c1", "c2", "c3"],
           "Cos": [1, 2], "Dscs": [0, 20, 30], "Rws": [{"type": 0, "A": 10}, {"type": 0, "A": 20},
           {"type": 3, "A": 2}, {"type": 0, "A": 40}]}
})";

// The starter bundle opens at level 5.
constexpr const char* Shop = R"({"NoAds": {"id": "no_ads", "rws": [{"type": 5, "A": 1}]},
    "NoAdsStarter": {"id": "no_ads_starter", "title": "Starter Pack", "lvl": 5,
                     "rws": [{"type": 5, "A": 1}, {"type": 0, "A": 600}]}})";

// The game's own offer templates in a scene with the App, the transition layer and the popup.
class OfferTemplatesTest : public game_test::OfferFixture {
protected:
    // Both sets of templates are registered before Start, which builds the popup and creates
    // offers that need them. Level 6 is above the starter bundle's level 5, so the bundle is on
    // sale unless a test lowers the level.
    void SetUp() override {
        OfferFixture::SetUp();
        game::RegisterRewardTemplates();
        game::RegisterOfferTemplates();
        Start(6);
    }

    // A launch at the player's level, its offers created.
    void Start(int level) {
        // The level is set before the launch, so everything created below already sees it.
        game::User::SetLevel(level);
        Launch(Offers);
        remote.values["Shop"] = Shop;
        remote.values["Rules"] = R"({"Offers": {}})";
        // Reads the two values just set. It has to follow them and come before CreateOffers, so
        // that the shop is known when content is built.
        game::RemoteConfig::GetRemoteData();
        auto* app = engine::GameObject::Create("App")->AddComponent<game::App>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        // The App hands this scaler to code that sizes by the reference width; without it the grid
        // scaler leaves cells as they are.
        app->scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        auto* zui = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        zui->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        popup = game::BuildOfferPopup(canvas);
        // Gives the built components a frame before PopupService is initialized.
        engine->StepFrames(1);
        game::PopupService::Initialize();
        manager->CreateOffers();
    }

    template <class T>
    T* Open(const std::string& slot) {
        // A refusal is recorded but does not stop the test here. The cast then gives null if there
        // is no content or it is of another type, so callers assert the result before using it.
        EXPECT_TRUE(manager->ShowOffer(OfferManager::GetOfferData(slot))) << slot;
        engine->StepSeconds(1.0);
        return dynamic_cast<T*>(popup->PopupItem());
    }

    // A view that no longer exists becomes "(gone)", which keeps the list's length and makes the
    // comparison fail with a readable entry instead of on a null pointer.
    static std::vector<std::string> Texts(const game::RewardsContainer& container) {
        std::vector<std::string> texts;
        for (const auto& view : container.Rewards()) texts.push_back(view ? view->Text() : "(gone)");
        return texts;
    }

    engine::GameObject* canvas = nullptr;
    game::OfferPopup* popup = nullptr;
};

// One offer has two rewards and a discount, the other one reward and no "Dsc", so both states of
// the badge are seen on the same template.
TEST_F(OfferTemplatesTest, ThePlainContentShowsItsRewardsAtItsLookWithTheBadgeOnlyForADiscount) {
    const struct {
        const char* slot;
        std::vector<std::string> texts;
        bool badge;
    } rows[] = {{"LoggedIn", {"x300", "x2"}, true}, {"LoggedIn2", {"x50"}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slot);
        auto* item = Open<game::OfferPopupItem>(row.slot);
        ASSERT_TRUE(item) << "the plain look's content";
        ASSERT_TRUE(item->rewardsContainer);
        EXPECT_EQ(Texts(*item->rewardsContainer), row.texts);
        EXPECT_EQ(item->discount->ActiveSelf(), row.badge);
        EXPECT_EQ(item->timerText->GetText().rfind("59m", 0), 0u) << item->timerText->GetText();
        ASSERT_TRUE(item->button->Rewards());
        EXPECT_EQ(item->button->Rewards()->size(), row.texts.size()) << "the buy grants exactly the offer";
        // The popup is closed before the next row opens another slot in it.
        popup->Hide(true);
        engine->StepSeconds(0.2);
    }
    auto* item = Open<game::OfferPopupItem>("LoggedIn");
    std::vector<std::string> places;
    // The 300 coins name no place and get the offer's look, "offer_plain"; the other reward keeps
    // the "gift" from its "Pl". Nothing was bought in the loop, so the offer can be opened again
    // here.
    for (const auto& reward : *item->button->Rewards()) places.push_back(reward->Place);
    EXPECT_EQ(places, (std::vector<std::string>{"offer_plain", "gift"})) << "only a reward without a place";
    EXPECT_EQ(item->discountText->GetText(), "%40");
}

// Levels 4, 5 and 9 lie below, at and above the bundle's "lvl" of 5, which fixes the bound as
// inclusive.
TEST_F(OfferTemplatesTest, TheNoAdsContentAlsoSellsTheStarterBundleFromItsLevelOn) {
    const struct {
        int level;
        bool bundle;
    } rows[] = {{4, false}, {5, true}, {9, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        // Changed without a new launch: the content has to judge the level when it is opened.
        game::User::SetLevel(row.level);
        auto* item = Open<game::NoAdsOfferPopupItem>("NoAds");
        ASSERT_TRUE(item);
        game::PlainBundle* card = item->bundle.Get();
        ASSERT_TRUE(card);
        // The card object exists in either case; below the level it is told apart by having no
        // rewards.
        EXPECT_EQ(card->Rewards().empty(), !row.bundle);
        const auto& shown = item->animation->animatedElements;
        // Counts entries instead of looking for one, so a card added twice to the animated
        // elements would fail as well.
        EXPECT_EQ(
            std::ranges::count_if(shown, [card](const auto& e) { return e.Get() == card->animation.Get(); }),
            row.bundle ? 1 : 0)
            << "the card shows and hides with the content";
        int buyTaps = 0;
        // Both buttons report through this one event of the content. Below level 5 only its own
        // button counts, giving 1; from level 5 on the card's adds a second.
        item->PurchaseButtonClick.Subscribe([&buyTaps](game::BaseOfferPopupItem&) { ++buyTaps; }, *item);
        item->button->Click.Raise(*item->button->GetGameObject().GetComponent<game::UIButton>());
        // Raised even when the bundle is not sold, to prove that the card's button then leads
        // nowhere.
        card->BuyButton()->Click.Raise(*card->BuyButton()->GetGameObject().GetComponent<game::UIButton>());
        EXPECT_EQ(buyTaps, row.bundle ? 2 : 1) << "the bundle's buy counts only when it is sold";
    }
}

TEST_F(OfferTemplatesTest, TheLevelsNoAdsButtonPulsesAndOpensTheNoAdsOfferButNotForAnOwnerOrWithoutAnOffer) {
    game::NoAdsButton* button = game::BuildNoAdsButton(canvas);
    // The button is read only after two frames, once it has had time to find its offer and start
    // pulsing.
    engine->StepFrames(2);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(button->IsPulsing());
    ASSERT_TRUE(button->OfferData());
    EXPECT_EQ(button->OfferData()->ID, "NoAds");
    button->OnButtonClick();
    engine->StepSeconds(1.0);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(dynamic_cast<game::NoAdsOfferPopupItem*>(popup->PopupItem()));
    // Needed by the rows below, which expect a hidden popup after a tap that must do nothing.
    popup->Hide(true);

    const struct {
        const char* name;
        bool owner;
        int left;
    } hidden[] = {{"an owner of no-ads", true, 1}, {"a used-up no-ads offer", false, 0}};
    // Each row sets both the owner flag and the purchases left, so only one condition is ever the
    // cause: an owner with 1 left, then a non-owner with 0. A fresh button is built per row, so
    // its state comes from its own start.
    for (const auto& row : hidden) {
        SCOPED_TRACE(row.name);
        game::User::SetNoAds(row.owner);
        OfferManager::GetOfferData("NoAds")->SetLeft(row.left);
        game::NoAdsButton* other = game::BuildNoAdsButton(canvas);
        engine->StepFrames(2);
        EXPECT_FALSE(other->GetGameObject().ActiveSelf());
        EXPECT_FALSE(other->IsPulsing());
        // Calls the handler directly although the object is inactive, so the refusal is checked in
        // the handler and not just through hiding.
        other->OnButtonClick();
        engine->StepSeconds(1.0);
        EXPECT_FALSE(popup->Visible());
    }
}

// Covers three moments: before the menu begins its queue, where adding offers must not start it;
// after the menu's run is over, where adding must start it again; and after a new menu's buttons
// are made, where adding must wait once more.
TEST_F(OfferTemplatesTest, OffersQueuedAfterTheMenuBeganItsQueueBeginItAgain) {
    manager->AddQueueOffers(false);
    EXPECT_FALSE(QueueCommandExecutor::IsStarted()) << "during loading the menu begins the queue";
    QueueCommandExecutor::Begin();
    std::vector<std::string> shown;
    // Four offers are expected. The limit of 6 makes a queue that keeps going fail on the asserts
    // below instead of looping forever.
    for (int i = 0; i < 6 && QueueCommandExecutor::IsStarted(); ++i) {
        engine->StepSeconds(1.0);
        ASSERT_TRUE(popup->Visible());
        shown.push_back(popup->GetName());
        // The queue moves on only once the shown offer is closed; the second that follows covers
        // the hide and the next show.
        popup->PopupItem()->closeButton->Click.Raise(*popup->PopupItem()->closeButton);
        engine->StepSeconds(1.0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"NoAds", "LoggedIn", "LoggedIn2", "LoggedIn3"}));
    ASSERT_FALSE(QueueCommandExecutor::IsStarted()) << "the menu's run is over";

    // Looks that load late: their offers arrive at an idle queue.
    manager->SetMenuQueueBegun();
    // The same call as at the top of the test. Only SetMenuQueueBegun stands between the two
    // outcomes.
    manager->AddQueueOffers(false);
    EXPECT_TRUE(QueueCommandExecutor::IsStarted());
    engine->StepSeconds(1.0);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->GetName(), "NoAds");
    popup->PopupItem()->closeButton->Click.Raise(*popup->PopupItem()->closeButton);
    engine->StepSeconds(3.0);

    engine::GameObject* menu = engine::GameObject::Create("OfferButtons", canvas);
    // Making a menu's buttons is what sets the manager back to waiting, so the next AddQueueOffers
    // leaves the queue unstarted.
    manager->CreateButtons(menu);
    manager->AddQueueOffers(false);
    EXPECT_FALSE(QueueCommandExecutor::IsStarted()) << "a new menu begins its own queue";
}

// The object name is "Offer" followed by the slot, and the children follow the order of the Offers
// table.
TEST_F(OfferTemplatesTest, TheMenuButtonsOfTheShippedTemplateAreNamedByTheirSlot) {
    engine::GameObject* menu = engine::GameObject::Create("OfferButtons", canvas);
    manager->CreateButtons(menu);
    engine->StepFrames(1);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < menu->ChildCount(); ++i) names.push_back(menu->Child(i)->Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"OfferNoAds", "OfferLoggedIn", "OfferLoggedIn2", "OfferLoggedIn3"}));
    game::OfferButton* pack = manager->Button("LoggedIn");
    ASSERT_TRUE(pack);
    // The timer text is read only after an update has written it.
    manager->OnUpdated();
    EXPECT_EQ(pack->timer->GetText().rfind("59m", 0), 0u) << pack->timer->GetText();
    EXPECT_TRUE(pack->discount->ActiveSelf());
    EXPECT_EQ(pack->discountText->GetText(), "%40");
    // This slot has no "Dsc", so its badge is hidden.
    EXPECT_FALSE(manager->Button("LoggedIn2")->discount->ActiveSelf());
}

// Two of three purchases are left, so 3 - 2 = 1 is the index on sale: product 0 is ticked, 1 is
// buyable and 2 is locked. The view counts 1, 2 and 1 follow the slices, and a null badge stands
// for a discount of 0.
TEST_F(OfferTemplatesTest, TheChooseOneContentSellsTheNextProductWithItsSliceTheBoughtTickedTheRestLocked) {
    auto* item = Open<game::ChooseOneOfferPopupItem>("LoggedIn3");
    ASSERT_TRUE(item);
    ASSERT_EQ(item->buttons.size(), 3u);
    const struct {
        bool buyShown;
        bool buyable;
        bool ticked;
        bool locked;
        std::size_t views;
        const char* badge;
    } rows[] = {{false, false, true, false, 1, nullptr},
                {true, true, false, false, 2, "20% Value!"},
                {true, false, false, true, 1, "30% Value!"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        EXPECT_EQ(item->buttons[i]->GetGameObject().ActiveSelf(), row.buyShown);
        // For a bought product the button is hidden, so whether it could be tapped is left
        // unchecked.
        if (row.buyShown) EXPECT_EQ(item->buttons[i]->Interactable(), row.buyable);
        EXPECT_EQ(item->tickImages[i]->ActiveSelf(), row.ticked);
        EXPECT_EQ(item->lockedImages[i]->ActiveSelf(), row.locked);
        EXPECT_EQ(item->rewardParents[i]->ChildCount(), row.views);
        EXPECT_EQ(item->discounts[i]->ActiveSelf(), row.badge != nullptr);
        if (row.badge) EXPECT_EQ(item->discountTexts[i]->GetText(), row.badge);
    }
    EXPECT_EQ(item->buttons[1]->ProductId(), "c2");
    ASSERT_TRUE(item->buttons[1]->Rewards());
    EXPECT_EQ(item->buttons[1]->Rewards()->size(), 2u) << "the second product's slice";
}

// The popup is first shown once so that its rewards are filled, and is then closed in both ways. A
// purchase has to hide it within the next frame; a close tap gets a second, enough for a hide
// animation.
TEST_F(OfferTemplatesTest, TheNoAdsPopupSellsNoAdsPlacedInItsSceneAndGoesOnceBoughtOrClosed) {
    game::NoAdsPopup* noAds = game::BuildNoAdsPopup(canvas);
    engine->StepFrames(1);
    noAds->Show(true);
    engine->StepFrames(2);
    ASSERT_TRUE(noAds->buyButton->Rewards()) << "filled when it first starts";
    const auto& rewards = *noAds->buyButton->Rewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<game::NoAdsReward>(rewards[0]));
    // The place comes from the scene the App reports, not from an offer's look as in the offer
    // popup.
    EXPECT_EQ(rewards[0]->Place, game::App::GetScenePlace());
    EXPECT_EQ(noAds->buyButton->ProductId(), "no_ads");

    const struct {
        const char* name;
        bool bought;
        double hideSeconds;
    } rows[] = {{"bought", true, 0.0}, {"closed", false, 1.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        noAds->Show(true);
        engine->StepFrames(1);
        ASSERT_TRUE(noAds->Visible());
        if (row.bought) {
            // Raises the button's completion event directly, so no store takes part.
            noAds->buyButton->Completed.Raise(*noAds->buyButton);
        } else {
            noAds->closeButton->Click.Raise(*noAds->closeButton);
        }
        engine->StepFrames(1);
        engine->StepSeconds(row.hideSeconds);
        EXPECT_FALSE(noAds->Visible());
    }
}

}  // namespace
