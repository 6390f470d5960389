#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/core/BaseComponent.h"
#include "framework/json/JsonData.h"
#include "game/clock/IUpdateable.h"
#include "game/offers/BaseOfferData.h"
#include "game/offers/OfferDataController.h"
#include "game/offers/OfferLooks.h"
#include "game/player/UserMessages.h"

namespace engine::sdk {
class Product;
}

namespace game {

class LevelManager;
class OfferButton;
class OfferPopup;

// The timed offers: their looks, one show policy per slot, each slot's record made from today's
// remote entry, the bookkeeping of purchases and of no-ads. One instance; it survives scenes.
class OfferManager : public framework::BaseComponent,
                     public IUpdateable,
                     public framework::Receives<UserNoAdsSubscriberMessage> {
public:
    static constexpr std::string_view StoreName = "Offers";
    static constexpr std::string_view NO_ADS = "NoAds";
    static constexpr std::string_view LOGGED_IN_KEY = "LoggedIn";
    static constexpr std::string_view LOGGED_IN_KEY_2 = "LoggedIn2";
    static constexpr std::string_view LOGGED_IN_KEY_3 = "LoggedIn3";
    static constexpr std::string_view OUT_OF_ENERGY = "OutOfEnergy";
    static constexpr std::string_view OUT_OF_BOOSTERS = "OutOfBoosters";
    static constexpr std::array<std::string_view, 6> Offers{NO_ADS,          LOGGED_IN_KEY, LOGGED_IN_KEY_2,
                                                            LOGGED_IN_KEY_3, OUT_OF_ENERGY, OUT_OF_BOOSTERS};
    static constexpr std::string_view ResolverSourceName = "Offers";

    // The manager created first and still alive; none before.
    static OfferManager* Instance();

    // The slot's cached record; none when nothing is cached, its look is not loaded or the text
    // does not read (logged).
    static std::shared_ptr<BaseOfferData> GetOfferData(std::string_view slot);
    // A record of its look's class; none when the look is not loaded.
    static std::shared_ptr<BaseOfferData> GetOfferDataByJson(std::string_view json);
    // The first entry of today's remote offers placed in the slot: (product id, entry).
    static std::optional<std::pair<std::string, framework::JsonData>> GetOriginalStoreData(std::string_view slot);
    // The cached offers as a store {"Offers": {product: offer}}; none when no slot holds one.
    static std::optional<framework::JsonData> GetStore();

    // Loads the looks, hooks the tick and purchases and, when the "Offers" rule allows, creates
    // the offers and queues the start-up ones. Runs once.
    engine::Task<> Initialize();
    bool IsInitialized() const { return _isInitialized; }
    OfferLooks& Looks() { return _looks; }

    // Creates the slots' records anew with their show policies.
    void CreateOffers();
    // The slot's record after the recurrence rule: a running run continues, an ended one starts
    // again from today's entry; none without either.
    std::shared_ptr<BaseOfferData> InitializeOfferData(std::string_view slot);
    // The records the popup queue should show now, in order; asking marks the logged-in ones shown.
    std::vector<std::shared_ptr<BaseOfferData>> TakeQueueOffers(bool afterWin);
    const OfferDataController* Controller(std::string_view slot) const;

    // Adds the offers TakeQueueOffers chooses to the popup queue, each as its own step.
    void AddQueueOffers(bool afterWin);
    // Opens the slot's offer, read fresh; false (nothing remembered) for an offer that is used
    // up, not available, without a loaded look, a no-ads offer for an owner, or no popup.
    bool ShowOffer(const std::shared_ptr<BaseOfferData>& record);
    // The scene's offer popup, found on first use and again after the scene changed.
    OfferPopup* Popup();

    // The menu's buttons of the available, activated offers under the parent; made once the looks
    // have loaded when the menu starts before them.
    void CreateButtons(engine::GameObject* parent);
    // The slot's menu button, made once under the last parent; none for an offer without one.
    OfferButton* InitializeButton(std::string_view slot);
    OfferButton* Button(std::string_view id) const;
    // The level scene has no menu buttons, and its queue is begun by the level.
    void ClearButtons() {
        _buttons.clear();
        _menuQueueBegun = false;
    }
    // The menu began its popup queue: offers queued from now on begin it again when it is idle.
    void SetMenuQueueBegun() { _menuQueueBegun = true; }
    // A won level queues offers; closing the add-booster popup may open the out-of-boosters offer.
    void SetLevelManagerEvents(LevelManager& level);
    void RemoveLevelManagerEvents(LevelManager& level);
    // The add-booster popup closed: the first close of a run activates the offer, every second opens it.
    void ShowInteractionOffer();

    // The open offer: remembered only when it can be shown.
    const std::shared_ptr<BaseOfferData>& OpenOffer() const { return _offerData; }
    void SetOpenOffer(std::shared_ptr<BaseOfferData> offer) { _offerData = std::move(offer); }

    // A completed purchase of the open offer's product uses one of its purchases.
    void Store_PurchaseCompleted(const engine::sdk::Product& product);
    // What the product grants through the open offer or a cached one that accepts it (a choose-one
    // offer: that product's slice); none when no offer sells it. The purchase service asks this
    // before the shop, so a late or re-delivered offer purchase is granted with the offer's rewards.
    std::optional<std::vector<std::shared_ptr<Reward>>> ResolveRewards(std::string_view productId) const;

    // Hears completed purchases and becomes the purchase service's first reward source; the loading
    // scene calls it as soon as the service exists, so a purchase re-delivered during loading is
    // granted with its offer's rewards.
    void HookPurchases();

    void OnReceiveMessage(const UserNoAdsSubscriberMessage& message) override;
    // The open offer's countdown while its popup shows, and the menu buttons' countdowns; a
    // button whose run ended goes.
    void OnUpdated() override;
    void OnFocused(bool, float) override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One less purchase on a fresh read of the slot, never below 0; true when it ran out.
    bool UsePurchase(std::string_view slot);
    void MakeButtons();
    void HideVisiblePopup();
    void RemoveButton(const std::string& id);

    bool _isInitialized = false;
    bool _menuQueueBegun = false;
    // While the start-up loads the looks a slot's record reads as none, and deriving it then would
    // drop a running run.
    bool _loadingLooks = false;
    bool _started = false;
    // The no-ads offer's own purchase already used one purchase for the no-ads it granted.
    bool _noAdsPurchaseCounted = false;
    mutable std::set<std::string, std::less<>> _sharedIdsLogged;
    OfferLooks _looks;
    std::map<std::string, std::unique_ptr<OfferDataController>, std::less<>> _controllers;
    std::shared_ptr<BaseOfferData> _offerData;
    engine::EventToken _purchaseToken = 0;
    engine::Ref<OfferPopup> _popup;
    std::map<std::string, engine::Ref<OfferButton>, std::less<>> _buttons;
    engine::Ref<engine::GameObject> _buttonsParent;
    engine::EventToken _levelSucceded = 0;
    engine::EventToken _boosterClose = 0;
    bool _resolverRegistered = false;
};

}  // namespace game
