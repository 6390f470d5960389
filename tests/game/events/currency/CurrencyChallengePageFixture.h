/*
 * Puts the challenge's page into a real event popup, backed by a fake store, so that tests can
 * look at rows and press buttons. SetUp fills the catalogue and registers the templates before
 * BuildMenu creates the popup from them. A test then makes an event, passes it to Open and works
 * on the returned page through Row, Shown and Press. FreshRun tears the popup layer down and
 * builds it again over a restarted app with no saved events.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/sdk/purchasing/Product.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/purchasing/IAPStoreService.h"
#include "game/events/currency/CurrencyChallengeMissionsSubscriberMessage.h"
#include "game/events/currency/ui/CurrencyChallengeEventPopupItem.h"
#include "game/events/currency/ui/CurrencyChallengeMissionComponent.h"
#include "game/events/ui/EventPopup.h"
#include "game/popups/PopupService.h"
#include "game/scenes/EventTemplates.h"
#include "tests/game/events/currency/CurrencyChallengeFixture.h"

namespace currency_testing {

using game::CurrencyChallengeEventPopupItem;
using game::CurrencyChallengeMissionComponent;

// A store that is ready and sells only the ids it lists, at one price.
class CatalogueStore final : public engine::Object, public framework::IIAPStoreService {
public:
    static constexpr const char* Price = "2.49 EUR";
    // Filled before the menu is built; an id not listed here has no product and cannot be
    // delivered.
    std::vector<std::string> sells;

    engine::Event<>& Initialized() override { return _initialized; }
    engine::Event<engine::sdk::Product&>& PurchaseInitiated() override { return _initiated; }
    engine::Event<engine::sdk::InitializationFailureReason>& InitializeFailed() override { return _failedInit; }
    engine::Event<engine::sdk::Product&>& PurchaseCompleted() override { return _completed; }
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason>& PurchaseFailed() override {
        return _failed;
    }
    engine::Event<bool>& Restored() override { return _restored; }
    bool IsInitialized() const override { return true; }
    std::vector<framework::IAPProduct> Products() const override { return {}; }
    // Starting a purchase does nothing by itself. A test decides if and when it succeeds by
    // calling Deliver.
    void InitiatePurchase(framework::IIAPItem&) override {}
    std::string GetIntroductoryPrice(const std::string&) override { return ""; }
    engine::sdk::Product* GetProduct(const std::string& id) override {
        if (std::find(sells.begin(), sells.end(), id) == sells.end()) return nullptr;
        // Creates the product on first request and reuses it later. Map elements do not move when
        // others are added, so a returned pointer stays valid as long as the store does.
        auto& product = _products[id];
        product.definition.id = id;
        product.metadata.localizedPriceString = Price;
        return &product;
    }

    // The store's answer to a purchase of the product, as the purchase service raises it.
    void Deliver(const std::string& id) {
        // For an id that is not sold nothing is raised.
        if (engine::sdk::Product* product = GetProduct(id)) _completed.Raise(*product);
    }
    void Restore(framework::IIAPRestoreItem&) override {}
    void Initialize(std::optional<std::vector<framework::IAPProduct>>) override {}
    void RemoveTransaction(engine::sdk::Product&) override {}


private:
    engine::Event<> _initialized;
    engine::Event<engine::sdk::Product&> _initiated;
    engine::Event<engine::sdk::InitializationFailureReason> _failedInit;
    engine::Event<engine::sdk::Product&> _completed;
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason> _failed;
    engine::Event<bool> _restored;
    std::map<std::string, engine::sdk::Product> _products;
};

// Counts the board's messages without looking at them, for tests that check how often the board
// reports a change.
class BoardListener : public framework::Receives<game::CurrencyChallengeMissionsSubscriberMessage> {
public:
    void OnReceiveMessage(const game::CurrencyChallengeMissionsSubscriberMessage&) override { ++heard; }
    int heard = 0;
};

// The currency challenge's page inside the menu's event popup, made from the game's templates,
// over a store that sells the fixture's pass.
class CurrencyChallengePageFixture : public CurrencyChallengeFixture {
protected:
    void SetUp() override {
        CurrencyChallengeFixture::SetUp();
        catalogue.sells = {"cc_pass"};
        game::RegisterEventTemplates();
        BuildMenu();
    }
    // As at a new start of the app without saved events: the store, the popup layer and the popup.
    void FreshRun() {
        // The popup layer goes before the app restarts, so no page is left over holding the old
        // event. The popup pointer is stale from here until BuildMenu replaces it.
        if (popups) engine::DestroyImmediate(popups);
        popups = nullptr;
        Restart();
        // Restart alone keeps the saved events, and their state would win over the one the next
        // Make passes in.
        framework::CacheSystem::Delete<game::PlayerEventsData>();
        framework::CacheSystem::Reset();
        // Back inside the event's period, in case the test had moved the clock past its end.
        SetNow(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        BuildMenu();
    }
    void BuildMenu() {
        // The service is handed the address of a fixture member, so the catalogue has to outlive
        // its use by the page.
        framework::IAPStoreService::Initialize(&catalogue, {});
        Manager();
        popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
        popup = game::BuildEventPopup(popups);
        game::PopupService::Initialize();
        Frame();
    }

    // The page of the event, shown and its board built.
    CurrencyChallengeEventPopupItem* Open(const std::shared_ptr<CurrencyChallengeBoardGameEvent>& event) {
        // A popup still on screen is hidden first and given frames to close, so a second Open is a
        // true new show and not a change of the visible page.
        if (popup->Visible()) {
            popup->Hide(true);
            Frames(15);
        }
        popup->Initialize("CurrencyChallengeEventPopupItem", "CurrencyChallengeHelpedPopupItem", event, false);
        popup->Show(false);
        Frames(30);
        popup->UpdateState();
        // Null if the popup made a page of another type.
        return dynamic_cast<CurrencyChallengeEventPopupItem*>(popup->PopupItem());
    }

    // The mission indexes of the rows, top to bottom.
    static std::vector<int> RowOrder(const CurrencyChallengeEventPopupItem& page) {
        std::vector<int> order;
        engine::GameObject* parent = page.missions->progressParent.Get();
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            auto* row = parent->Child(i)->GetComponent<CurrencyChallengeMissionComponent>();
            // A child that is not a mission row is listed as -1, so it shows up in a comparison
            // and does not shift the rows unnoticed.
            order.push_back(row ? row->MissionIndex() : -1);
        }
        return order;
    }
    // Looks the row up by its mission index, which need not be its position on screen; RowOrder
    // gives the positions.
    static CurrencyChallengeMissionComponent* Row(const CurrencyChallengeEventPopupItem& page, int index) {
        return page.missions->Item(index);
    }
    // Being active in the hierarchy also requires active parents, so an object under a hidden
    // panel does not count as shown.
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        return ref && ref->GetGameObject().ActiveInHierarchy();
    }
    // Chosen over the template for a reference to a game object, which is asked directly and not
    // through a component.
    static bool Shown(const engine::Ref<engine::GameObject>& ref) { return ref && ref->ActiveInHierarchy(); }
    // A press as the player makes it: only a shown, interactable button takes one.
    static void Press(CurrencyChallengeMissionComponent* row) {
        // A failed ASSERT leaves Press only, and the calling test goes on, so the caller should
        // still check the result of the press.
        ASSERT_TRUE(row) << "no row";
        game::UIButton* button = row->ClaimButton();
        ASSERT_TRUE(button && button->GetGameObject().ActiveInHierarchy() && button->Interactable())
            << "mission " << row->MissionIndex() << " shows no claim button";
        // Raises the click directly, which is why the checks above must confirm that a player
        // could have pressed the button.
        button->Click.Raise(*button);
    }

    CatalogueStore catalogue;
    // The root of the popup layer; popup lies beneath it and dies with it.
    engine::GameObject* popups = nullptr;
    game::EventPopup* popup = nullptr;
};

}  // namespace currency_testing
