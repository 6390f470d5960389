/*
 * Runs the offers' life from remote entry to purchase. Initialize loads the looks first, because a
 * saved record can be read only with its look, then hooks the timer and purchases, creates the
 * runs and queues their automatic shows. Records live in the cache by slot and are parsed anew on
 * each read, so the code rereads a slot before acting on it. The offer in the popup is held in
 * _offerData, which ties a completed purchase to its offer. Menu buttons are kept by offer ID and
 * removed when their time or purchases run out.
 */
#include "game/offers/OfferManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/purchasing/Product.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/json/JsonConverter.h"
#include "framework/json/JsonEditableData.h"
#include "framework/purchasing/IAPStoreService.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/CommonRules.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "game/boosters/AddBoosterPopup.h"
#include "game/level/LevelManager.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/OfferQueueCommand.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShortKeysManager.h"
#include "game/player/User.h"
#include "game/store/IAPStoreListenerEx.h"
#include "game/store/ProductRewardResolver.h"
#include "game/store/StoreManager.h"

namespace game {
namespace {

using framework::Debugger;

engine::Ref<OfferManager>& InstanceRef() {
    static framework::ResettableStatic<engine::Ref<OfferManager>> instance;
    return instance.Get();
}

// The look key a JSON text names in "As"; "" when it has none or does not parse.
std::string AssetOf(std::string_view json) {
    // Text that does not parse is treated like text without a look, so callers need no handler of
    // their own.
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        const auto found = document.find("As");
        if (found != document.end() && found->is_string()) return found->get<std::string>();
    } catch (const std::exception&) {
    }
    return {};
}

// The slot's saved record for a grant: before the looks have loaded, its class is told by its
// keys (a choose-one offer saves its products).
std::shared_ptr<BaseOfferData> SavedOfferForGrant(std::string_view slot) {
    // The normal read needs a loaded look to know the record's class. A purchase may be resolved
    // before that, so the fallback below works from the JSON alone.
    if (auto record = OfferManager::GetOfferData(slot)) return record;
    if (!framework::CacheSystem::HasData(slot)) return nullptr;
    const std::string json = framework::CacheSystem::GetJson(slot);
    try {
        const bool chooseOne = nlohmann::json::parse(json).contains("Prs");
        return ReadOfferData(chooseOne ? ChooseOneOfferData::ClassName : DefaultOfferData::ClassName, json);
    } catch (const std::exception&) {
        // An unreadable slot counts as empty, which lets ResolveRewards go on to the next one.
        return nullptr;
    }
}

std::unique_ptr<OfferDataController> MakeController(std::string_view slot) {
    const std::string key(slot);
    if (slot == OfferManager::NO_ADS) return std::make_unique<EverySessionOfferDataController>(key);
    if (slot == OfferManager::OUT_OF_BOOSTERS) return std::make_unique<DefaultOfferDataController>(key);
    return std::make_unique<LoggedInOfferDataController>(key);
}

}  // namespace

OfferManager* OfferManager::Instance() { return InstanceRef().Get(); }

void OfferManager::Awake() {
    BaseComponent::Awake();
    // The second manager returns before it subscribes or takes the instance, so the first one
    // stays in charge.
    if (InstanceRef() && InstanceRef().Get() != this) {
        Debugger::LogWarning("OfferManager: a second manager removes itself");
        engine::Destroy(&GetGameObject());
        return;
    }
    InstanceRef() = this;
    framework::SubscriberService::Subscribe(this);
}

void OfferManager::OnDestroy() {
    framework::SubscriberService::Unsubscribe(this);
    // A duplicate removed in Awake comes through here too; this check keeps it from unhooking the
    // live manager's purchases, resolver and timer.
    if (InstanceRef().Get() == this) {
        if (_purchaseToken) framework::IAPStoreService::Current().PurchaseCompleted().Unsubscribe(_purchaseToken);
        if (_resolverRegistered) {
            if (auto* listener = dynamic_cast<IAPStoreListenerEx*>(&framework::IAPStoreService::Current()))
                listener->Resolver().Unregister(ResolverSourceName);
        }
        TimerController::Unregister(*this);
        InstanceRef() = nullptr;
    }
    BaseComponent::OnDestroy();
}

// Each call parses the saved JSON again, so two calls give separate records and a held one does
// not follow later changes to the slot. An unreadable save is logged and reads as no offer.
std::shared_ptr<BaseOfferData> OfferManager::GetOfferData(std::string_view slot) {
    if (!framework::CacheSystem::HasData(slot)) return nullptr;
    const std::string json = framework::CacheSystem::GetJson(slot);
    try {
        return GetOfferDataByJson(json);
    } catch (const std::exception& error) {
        Debugger::LogWarning("OfferManager: the saved offer \"" + std::string(slot) + "\" cannot be read (" +
                             error.what() + "); the slot has no offer");
        return nullptr;
    }
}

std::shared_ptr<BaseOfferData> OfferManager::GetOfferDataByJson(std::string_view json) {
    OfferManager* self = Instance();
    if (!self) return nullptr;
    // The look supplies the class data for reading the record. Without a loaded look there is no
    // offer, even when the JSON itself is sound.
    const OfferVisualData* look = self->_looks.Find(AssetOf(json));
    if (!look) return nullptr;
    return ReadOfferData(look->data, json);
}

std::optional<std::pair<std::string, framework::JsonData>> OfferManager::GetOriginalStoreData(std::string_view slot) {
    const std::optional<framework::JsonData> store = StoreManager::GetOriginalStore(StoreName);
    if (!store) return std::nullopt;
    const std::string idKey = ShortKeysManager::ToShort("ID");
    // The store is keyed by product while slots are named by the entry's ID, so the entries are
    // searched and the first match is returned with its product.
    for (const auto& [productId, value] : *store->BaseData()) {
        std::optional<framework::JsonData> entry;
        // An entry may be held as a bare map or as wrapped data; both are accepted and other
        // values are skipped.
        if (const auto* map = value.GetIf<std::shared_ptr<framework::JsonMap>>()) entry = framework::JsonData(*map);
        else if (const auto* data = value.GetIf<framework::JsonData>()) entry = *data;
        if (!entry) continue;
        std::optional<std::string> id;
        try {
            // An ID that cannot be read as a string leaves the entry without one, so it is passed
            // over and the search continues.
            id = entry->GetString(idKey);
        } catch (const std::exception&) {
        }
        if (id && *id == slot) return std::make_pair(productId, *entry);
    }
    return std::nullopt;
}

// Builds the store view that discount look-ups read, from the saved records instead of the remote
// entries. It is keyed by product; if two slots name the same product, the later one replaces the
// earlier.
std::optional<framework::JsonData> OfferManager::GetStore() {
    nlohmann::json offers = nlohmann::json::object();
    for (std::string_view slot : Offers) {
        const std::shared_ptr<BaseOfferData> record = GetOfferData(slot);
        if (!record || record->Product.empty()) continue;
        // The copy to TempOfferData keeps just the shared fields, so a derived offer's own data
        // stays out of the view.
        const std::string json =
            framework::CacheSystem::Serializer().Serialize(TempOfferData(static_cast<const OfferData&>(*record)));
        offers[record->Product] = nlohmann::json::parse(json);
    }
    if (offers.empty()) return std::nullopt;
    const nlohmann::json view{{std::string(StoreName), offers}};
    // The view is written out and parsed again to turn the JSON library's object into the
    // framework's own type.
    const framework::JsonValue parsed = framework::JsonConverter::From(view.dump());
    const auto* map = parsed.GetIf<std::shared_ptr<framework::JsonMap>>();
    if (!map) return std::nullopt;
    return framework::JsonData(*map);
}

engine::Task<> OfferManager::Initialize() {
    if (_started) co_return;
    // Set before the first suspension, so a second call made while the looks are loading returns
    // at once instead of loading and hooking everything twice.
    _started = true;
    // While this is set, CreateButtons just remembers its parent; the buttons are made at the end
    // of this method.
    _loadingLooks = true;
    try {
        for (std::string_view slot : Offers) {
            if (framework::CacheSystem::HasData(slot)) {
                engine::Task<> load = _looks.Load(AssetOf(framework::CacheSystem::GetJson(slot)));
                co_await std::move(load);
            }
            // The saved run and the remote entry may name different looks. Both are loaded: the
            // first for a run still going, the second for the run that may replace it.
            if (auto original = GetOriginalStoreData(slot)) {
                // The entry's look is sought under "As" first, then under the short form of
                // "Asset"; with neither, the empty key makes Load return without loading.
                const std::string asset = original->second.GetString("As").value_or(
                    original->second.GetString(ShortKeysManager::ToShort("Asset")).value_or(""));
                engine::Task<> load = _looks.Load(asset);
                co_await std::move(load);
            }
        }
    } catch (const std::exception& error) {
        _loadingLooks = false;
        Debugger::LogError(std::string("OfferManager: the offer looks did not load (") + error.what() +
                           "); there are no offers in this run");
        co_return;
    }
    _loadingLooks = false;
    TimerController::Register(*this);
    // Hooked before the rule is checked, so rewards of an already saved offer can still be
    // resolved while new offers are switched off.
    HookPurchases();
    if (!CommonRules::IsAvailable(StoreName)) {
        Debugger::Log("OfferManager: the rule \"Offers\" is off; no offers are made");
    } else {
        CreateOffers();
        AddQueueOffers(false);
    }
    // A menu that started before the looks had loaded gets its buttons now.
    if (_buttonsParent) MakeButtons();
}

void OfferManager::AddQueueOffers(bool afterWin) {
    // Taking the offers also marks the logged-in ones as shown, so a second call does not queue
    // the same run again.
    std::vector<std::shared_ptr<BaseOfferData>> queued = TakeQueueOffers(afterWin);
    // The records are moved out but the vector keeps its length, so the empty test below still
    // tells whether something was queued.
    for (auto& record : queued)
        QueueCommandExecutor::Add(std::make_shared<OfferQueueCommand>(*this, std::move(record), 0.0, 0));
    // Looks that loaded after the menu began its queue: nothing else would begin it again.
    if (!queued.empty() && _menuQueueBegun) QueueCommandExecutor::Begin();
}

bool OfferManager::ShowOffer(const std::shared_ptr<BaseOfferData>& record) {
    if (!record) return false;
    // The holder's copy may be stale: the slot decides.
    std::shared_ptr<BaseOfferData> fresh = GetOfferData(record->ID);
    if (!fresh || !fresh->IsAvailable() || fresh->Asset.empty()) return false;
    if (fresh->ID == NO_ADS && User::HasNoAds()) return false;
    const OfferVisualData* look = _looks.Find(fresh->Asset);
    OfferPopup* popup = Popup();
    if (!look || !popup) return false;
    // Set before Show, because the popup's show-started handler runs OnUpdated, which takes the
    // countdown from this record.
    _offerData = fresh;
    popup->Initialize(look->item, fresh);
    // Without an item there is nothing to show, and the record is dropped so that a later purchase
    // is not credited to an offer that never opened.
    if (!popup->PopupItem()) {
        _offerData = nullptr;
        return false;
    }
    popup->Show(false);
    return true;
}

OfferPopup* OfferManager::Popup() {
    // A cached popup is reused until it is being destroyed. The early return also keeps the
    // handlers below from being added again at each show.
    if (OfferPopup* popup = _popup.Get(); popup && !popup->IsPendingDestroy()) return popup;
    OfferPopup* found = PopupService::GetPopup<OfferPopup>();
    _popup = found;
    if (!found) return nullptr;
    found->ShowStarted().Subscribe([this](IPopup&) { OnUpdated(); }, *this);
    // Once the popup is hidden no offer is open, so completed purchases are no longer counted
    // against it here.
    found->HideCompleted().Subscribe([this](IPopup&) { _offerData = nullptr; }, *this);
    return found;
}

void OfferManager::OnUpdated() {
    OfferPopup* popup = _popup.Get();
    if (_offerData && popup && popup->Visible()) popup->UpdateTime(_offerData->RemainingSeconds());
    // Buttons to remove are collected first, because RemoveButton erases from the map this loop is
    // walking.
    std::vector<std::string> expired;
    for (auto& [id, ref] : _buttons) {
        OfferButton* button = ref.Get();
        if (!button) {
            expired.push_back(id);
            continue;
        }
        // The button's own start and duration are used, not the slot's record, so a new run in the
        // slot does not extend an old button.
        const float seconds = TimerController::GetRemainingSeconds(button->GetCreatedTime(), button->Duration());
        button->UpdateTime(seconds);
        if (seconds <= 0) expired.push_back(id);
    }
    for (const std::string& id : expired) RemoveButton(id);
}

void OfferManager::RemoveButton(const std::string& id) {
    const auto found = _buttons.find(id);
    // An absent ID is fine: callers remove a used-up offer's button without knowing whether one
    // was made.
    if (found == _buttons.end()) return;
    if (OfferButton* button = found->second.Get()) engine::Destroy(&button->GetGameObject());
    _buttons.erase(found);
}

OfferButton* OfferManager::Button(std::string_view id) const {
    const auto found = _buttons.find(id);
    return found == _buttons.end() ? nullptr : found->second.Get();
}

void OfferManager::CreateButtons(engine::GameObject* parent) {
    _buttons.clear();
    _menuQueueBegun = false;
    _buttonsParent = parent;
    // During loading the looks needed for the buttons may still be missing, so the work is left to
    // Initialize.
    if (!_loadingLooks) MakeButtons();
}

void OfferManager::MakeButtons() {
    for (std::string_view slot : Offers) {
        if (slot == OUT_OF_ENERGY || (slot == NO_ADS && User::HasNoAds())) continue;
        std::shared_ptr<BaseOfferData> record;
        try {
            // This also renews the slot: a run that has ended is replaced here before its button
            // is considered.
            record = InitializeOfferData(slot);
            if (record && record->IsAvailable() && record->Activated) InitializeButton(slot);
        } catch (const std::exception& error) {
            // The record is null when preparing it threw; otherwise the offer and any half-made
            // button are removed together. The loop then goes on with the next slot.
            if (record) {
                record->Remove();
                RemoveButton(record->ID);
            }
            Debugger::LogError("OfferManager: the offer \"" + std::string(slot) + "\" has no button (" +
                               error.what() + ")");
        }
    }
}

OfferButton* OfferManager::InitializeButton(std::string_view slot) {
    std::shared_ptr<BaseOfferData> record = GetOfferData(slot);
    if (!record || !record->IsAvailable() || record->Asset.empty()) return nullptr;
    // Makes repeated calls harmless: a button already made for this ID is returned instead of a
    // second one.
    if (OfferButton* existing = Button(record->ID)) return existing;
    const OfferVisualData* look = _looks.Find(record->Asset);
    engine::GameObject* parent = _buttonsParent.Get();
    if (!look || !parent) return nullptr;
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(look->button);
    engine::GameObject* made = prefab ? engine::Instantiate(*prefab, parent) : nullptr;
    OfferButton* button = made ? made->GetComponent<OfferButton>() : nullptr;
    if (!button) {
        Debugger::LogError("OfferManager: no offer button \"" + look->button + "\"");
        // The prefab was instantiated but has no OfferButton, so the stray object is removed from
        // the menu.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    const std::string key(slot);
    // One object per slot, so the menu's buttons can be told apart by name.
    made->SetName("Offer" + key);
    // The handler keeps the slot's key, not the record, so a tap opens what the slot holds at that
    // moment.
    button->Click.Subscribe([this, key](UIButton&) { ShowOffer(GetOfferData(key)); }, *this);
    button->Initialize(key, record->Product);
    _buttons[record->ID] = button;
    return button;
}

void OfferManager::SetLevelManagerEvents(LevelManager& level) {
    // A win passes true, which limits the no-ads offer to the exact configured level.
    _levelSucceded = level.LevelSucceded.Subscribe([this] { AddQueueOffers(true); }, *this);
    if (auto* boosters = PopupService::GetPopup<AddBoosterPopup>())
        _boosterClose = boosters->CloseButtonClick().Subscribe([this](IPopup&) { ShowInteractionOffer(); }, *this);
}

void OfferManager::RemoveLevelManagerEvents(LevelManager& level) {
    level.LevelSucceded.Unsubscribe(_levelSucceded);
    _levelSucceded = 0;
}

void OfferManager::ShowInteractionOffer() {
    const auto controller = _controllers.find(OUT_OF_BOOSTERS);
    if (controller == _controllers.end()) return;
    std::shared_ptr<BaseOfferData> record = GetOfferData(OUT_OF_BOOSTERS);
    if (!record || !record->IsAvailable()) return;
    if (!record->Activated) {
        // The button is made when the offer is first triggered; MakeButtons passes over a slot
        // that is not yet activated.
        InitializeButton(OUT_OF_BOOSTERS);
        record->SetActivated(true);
    }
    // Here a true answer means show. The policy alternates, so from a cleared flag the first close
    // of the booster popup shows nothing, the second shows the offer, and the third shows nothing
    // again.
    if (controller->second->IsShowed()) ShowOffer(GetOfferData(OUT_OF_BOOSTERS));
}

void OfferManager::HideVisiblePopup() {
    if (OfferPopup* popup = _popup.Get(); popup && popup->Visible()) popup->Hide(true);
}

void OfferManager::HookPurchases() {
    auto& service = framework::IAPStoreService::Current();
    // The token doubles as a guard, so hooking again cannot count one purchase twice.
    if (!_purchaseToken)
        _purchaseToken = service.PurchaseCompleted().Subscribe(
            [this](engine::sdk::Product& product) { Store_PurchaseCompleted(product); }, *this);
    // Only a listener with a resolver can ask for an offer's rewards; with another store service
    // this step is skipped. The registered callback holds this object, so OnDestroy must
    // unregister it.
    if (auto* listener = dynamic_cast<IAPStoreListenerEx*>(&service)) {
        listener->Resolver().Register(std::string(ResolverSourceName),
                                      [this](std::string_view id) { return ResolveRewards(id); });
        _resolverRegistered = true;
    }
}

void OfferManager::CreateOffers() {
    _isInitialized = true;
    for (std::string_view slot : Offers) {
        if (slot == OUT_OF_ENERGY) continue;
        if (slot == NO_ADS && User::HasNoAds()) continue;
        try {
            // The record must be saved before its controller is made, since most of the
            // controllers' constructors activate the slot by reading it back.
            if (InitializeOfferData(slot)) _controllers[std::string(slot)] = MakeController(slot);
        } catch (const std::exception& error) {
            Debugger::LogWarning("OfferManager: the offer \"" + std::string(slot) + "\" is left out (" +
                                 error.what() + ")");
        }
    }
}

std::shared_ptr<BaseOfferData> OfferManager::InitializeOfferData(std::string_view slot) {
    std::shared_ptr<BaseOfferData> cached = GetOfferData(slot);
    const auto original = GetOriginalStoreData(slot);
    // A run in progress is kept, so a restart does not reset its countdown. It is refreshed from
    // the remote entry when there is one and goes on unchanged when the entry has been withdrawn.
    if (cached && !cached->CreatedTime.empty() && cached->IsRunning()) {
        if (original) cached->Initialize(original->first, original->second);
        return cached;
    }
    // The old record is cleared before a new run is tried, so a slot without a remote entry or a
    // loaded look ends up empty.
    framework::CacheSystem::Delete(slot);
    if (!original) return nullptr;
    std::shared_ptr<BaseOfferData> fresh = GetOfferDataByJson(original->second.JSON());
    if (!fresh) {
        Debugger::LogWarning("OfferManager: the offer \"" + std::string(slot) + "\" has no loaded look \"" +
                             AssetOf(original->second.JSON()) + "\"; the slot has no offer");
        return nullptr;
    }
    // The entry's own keys are no run: the run starts now.
    fresh->CreatedTime.clear();
    fresh->Initialize(original->first, original->second);
    return fresh;
}

std::vector<std::shared_ptr<BaseOfferData>> OfferManager::TakeQueueOffers(bool afterWin) {
    std::vector<std::shared_ptr<BaseOfferData>> queued;
    const int level = User::GetLevel();
    bool noAdsLevel = false;
    try {
        const int showLevel = RemoteConfig::GetGameConfig("show_interstitial_level");
        // With a configured level of 10, a win at level 10 queues the offer and a win at 11 does
        // not, while the call from Initialize queues it at 10 and above.
        noAdsLevel = afterWin ? level == showLevel : level >= showLevel;
    } catch (const std::exception& error) {
        // A missing setting holds back just the no-ads offer; the logged-in slots are still taken
        // below.
        Debugger::LogWarning(std::string("OfferManager: no \"show_interstitial_level\" (") + error.what() +
                             "); the no-ads offer is not queued");
    }
    auto take = [&](std::string_view slot) {
        auto found = _controllers.find(slot);
        if (found == _controllers.end()) return;
        std::shared_ptr<BaseOfferData> record = GetOfferData(slot);
        if (!record || !record->IsAvailable()) return;
        // Asked last on purpose: for a logged-in slot the question itself uses up the run's one
        // show, which must not happen for an offer that is unavailable.
        if (!found->second->IsShowed()) queued.push_back(std::move(record));
    };
    // Taken first, so the no-ads offer stands ahead of the logged-in ones in the queue.
    if (noAdsLevel && !User::HasNoAds()) take(NO_ADS);
    for (std::string_view slot : {LOGGED_IN_KEY, LOGGED_IN_KEY_2, LOGGED_IN_KEY_3}) take(slot);
    return queued;
}

const OfferDataController* OfferManager::Controller(std::string_view slot) const {
    const auto found = _controllers.find(slot);
    return found == _controllers.end() ? nullptr : found->second.get();
}

bool OfferManager::UsePurchase(std::string_view slot) {
    std::shared_ptr<BaseOfferData> fresh = GetOfferData(slot);
    if (!fresh) return false;
    // With 2 left this saves 1 and the offer stays; with 1 left it saves 0 and the record and
    // button go. The floor keeps a count of 0 from turning negative.
    fresh->SetLeft(std::max(0, fresh->Left - 1));
    if (fresh->Left > 0) return false;
    fresh->Remove();
    RemoveButton(fresh->ID);
    return true;
}

void OfferManager::Store_PurchaseCompleted(const engine::sdk::Product& product) {
    // Purchases made with no offer open, or of a product the open offer does not sell, are not
    // counted here.
    if (!_offerData || !_offerData->IsPurchase(product.definition.id)) return;
    _offerData->Purchase(product.definition.id);
    // Buying this offer also grants no-ads, which arrives as a separate message. The flag tells
    // that handler the purchase has been counted.
    if (_offerData->ID == NO_ADS) _noAdsPurchaseCounted = true;
    // A used-up offer's popup goes at once; one with purchases left stays for the next.
    if (UsePurchase(_offerData->ID)) HideVisiblePopup();
}

void OfferManager::OnReceiveMessage(const UserNoAdsSubscriberMessage& message) {
    // Only an acquisition uses a purchase; a flag cleared (a tester, a restore) does not.
    if (!message.Value || !_controllers.contains(NO_ADS)) return;
    if (_noAdsPurchaseCounted) {
        // The flag covers one message only, so a later acquisition is counted again.
        _noAdsPurchaseCounted = false;
        return;
    }
    // No-ads came by another route, so the offer has lost its purpose: one purchase is used and an
    // open offer popup is closed.
    UsePurchase(NO_ADS);
    HideVisiblePopup();
}

std::optional<std::vector<std::shared_ptr<Reward>>> OfferManager::ResolveRewards(std::string_view productId) const {
    std::shared_ptr<BaseOfferData> accepting;
    // The open offer comes first, because several slots may sell the same product. Its slot is
    // read again for current rewards, and if it is gone the search below takes over.
    if (_offerData && _offerData->IsPurchase(productId)) accepting = GetOfferData(_offerData->ID);
    for (std::string_view slot : Offers) {
        if (accepting) break;
        auto record = SavedOfferForGrant(slot);
        if (record && record->IsPurchase(productId)) accepting = std::move(record);
    }
    // No value tells the resolver that no offer sells this product, which differs from an offer
    // with an empty reward list.
    if (!accepting) return std::nullopt;
    // The logged set is tested first, so the shop is not searched again for a product already
    // reported.
    if (!_sharedIdsLogged.contains(productId) && ProductRewardResolver::FromShop(productId)) {
        _sharedIdsLogged.emplace(productId);
        Debugger::LogWarning("OfferManager: \"" + std::string(productId) +
                             "\" is sold by an offer and the shop; the offer's rewards are granted");
    }
    return OfferRewardsOf(*accepting, productId);
}

}  // namespace game
