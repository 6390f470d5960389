/*
 * Runs purchases and restores against the simulated store and turns its callbacks into grants and
 * events. InitiatePurchase lets one purchase run at a time; its end comes through ProcessPurchase,
 * OnPurchaseFailed or, from Update, CheckTimeout. ProcessPurchase verifies the receipt, answers
 * known transactions without a grant, lets Claim sort the delivery, grants it, records its id and
 * then notifies. Purchases need OnInitialized to have run, because the controller and extensions
 * arrive there. The purchase serial tells code returning from callbacks whether a newer purchase
 * has begun meanwhile.
 */
#include "framework/purchasing/IAPStoreListener.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/device/DeviceInfo.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/sdk/purchasing/SimulatedStore.h"
#include "framework/core/Debugger.h"
#include "framework/purchasing/GrantedTransactions.h"
#include "framework/purchasing/IAPItem.h"
#include "framework/purchasing/IIAPSubscriptionItem.h"
#include "framework/purchasing/SimulatedReceiptVerifier.h"

namespace framework {
namespace {

using engine::sdk::ProcessingResult;
using engine::sdk::Product;
using engine::sdk::PurchaseFailureReason;

// An item whose Destruct already ran counts as gone, though its object lives to the frame's end.
template <class T>
T* Alive(T* item) {
    // The cast goes sideways from the item's interface to IDestructible. An item without that
    // interface counts as alive, and a null item comes back as null.
    const auto* destructible = dynamic_cast<const IDestructible*>(item);
    return destructible && destructible->IsDestroyed() ? nullptr : item;
}

std::string_view NameOf(DeliveryKind kind) {
    switch (kind) {
        case DeliveryKind::Purchase:
            return "purchase";
        case DeliveryKind::Redelivered:
            return "re-delivered";
        case DeliveryKind::Late:
            return "late";
        case DeliveryKind::Restored:
            return "restored";
    }
    return "?";
}

std::string DeliveryName(const Product& product) {
    return product.definition.id + " (transaction " + product.transactionID + ")";
}

}  // namespace

IIAPItem* IAPStoreListener::CurrentItem() const {
    return Alive(_currentItem.Get());
}

void IAPStoreListener::SetPurchaseTimeout(double seconds) {
    // Written as a negated comparison so that NaN is refused too, since NaN > 0 is false; infinity
    // is caught by the second test. A refused value leaves the old time-out in force.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Debugger::LogWarning(
            "IAPStoreListener: a purchase time-out must be a number of seconds above 0; keeping " +
            std::to_string(_purchaseTimeout));
        return;
    }
    _purchaseTimeout = seconds;
}

void IAPStoreListener::SetReceiptVerifier(std::unique_ptr<IReceiptVerifier> verifier) {
    _verifier = std::move(verifier);
}

// Keeps one handler per product id: a later one replaces the earlier, and an empty one removes the
// entry. OnPurchaseCompleted turns to it only when no live item is waiting.
void IAPStoreListener::SetDeliveryHandler(const std::string& productId, DeliveryHandler handler) {
    if (handler) {
        _deliveryHandlers[productId] = std::move(handler);
    } else {
        _deliveryHandlers.erase(productId);
    }
}

engine::sdk::SimulatedStore& IAPStoreListener::Store() {
    // Looked up on first use and cached; OnDestroy relies on the null pointer to tell that the
    // store was never used.
    if (!_store) _store = &engine::Engine::Current().GetSystem<engine::sdk::SimulatedStore>();
    return *_store;
}

void IAPStoreListener::Initialize(std::optional<std::vector<IAPProduct>> products) {
    // Without a list the products of the previous call are offered again, so a retry needs no
    // arguments.
    if (products) _products = std::move(*products);
    std::vector<engine::sdk::ProductDefinition> definitions;
    for (const IAPProduct& product : _products)
        definitions.push_back({product.productID, "", product.productType});
    engine::sdk::SimulatedStore& store = Store();
    // A verifier installed earlier is kept; this default only fills the gap, and must be in place
    // before the store can deliver, because ProcessPurchase refuses everything without one.
    if (!_verifier) _verifier = std::make_unique<SimulatedReceiptVerifier>(store);
    store.Initialize(*this, std::move(definitions));
}

void IAPStoreListener::OnInitialized(engine::sdk::IStoreController& controller,
                                     engine::sdk::IExtensionProvider& extensions) {
    _storeController = &controller;
    _appleExtensions = &extensions.Apple();
    _googlePlayStoreExtensions = &extensions.GooglePlay();
    // Until the player starts a purchase, deliveries outside a restore are taken for ones left
    // over from an earlier run; see Claim.
    _purchasedSinceInitialized = false;
    // The result of an "ask to buy" purchase comes later, as a delivery of its own.
    _appleExtensions->RegisterPurchaseDeferredListener([](Product& product) {
        Debugger::Log("IAPStoreListener: the purchase of " + product.definition.id + " waits for approval");
    });
    Debugger::LogWarning(std::string("OnInitialized : ") + (_storeController ? "True" : "False"));
    // Raised last, so that subscribers can already look up products and start purchases.
    _initializedEvent.Raise();
}

void IAPStoreListener::OnInitializeFailed(engine::sdk::InitializationFailureReason reason,
                                          const std::string&) {
    _initializeFailed.Raise(reason);
}

// Logs an error both for an empty id and for a call before the controller has arrived.
Product* IAPStoreListener::GetProduct(const std::string& productId) {
    if (_storeController && !productId.empty()) return _storeController->WithId(productId);
    Debugger::LogError("IAPStoreListener attempted to get unknown product " + productId);
    return nullptr;
}

// Gives text on Android only; elsewhere the result is empty even when the product has an
// introductory price.
std::string IAPStoreListener::GetIntroductoryPrice(const std::string& productId) {
    const Product* product = GetProduct(productId);
    const bool googlePlay = engine::Engine::Current().GetSystem<engine::device::DeviceInfo>().GetPlatform() ==
                            engine::device::Platform::Android;
    if (!product || !_googlePlayStoreExtensions || !googlePlay) return "";
    return product->metadata.introductoryPrice;
}

void IAPStoreListener::InitiatePurchase(IIAPItem& item) {
    if (_isPurchaseInProgress) {
        Debugger::Log("Please wait, purchase in progress");
        return;
    }
    // The previous item is let go before the checks below, so a refused request leaves no current
    // item.
    _currentItem.Reset();
    if (!_storeController) {
        Debugger::LogError("Purchasing is not initialized");
        return;
    }
    Product* product = item.Product();
    if (!product) {
        const auto* iapItem = dynamic_cast<const IAPItem*>(&item);
        Debugger::LogError("No product has id " + (iapItem ? iapItem->ProductId() : std::string()));
        return;
    }
    // The reference must be able to notice the item's end, because the answer can come after the
    // item is gone; CurrentItem then gives null instead of a dangling pointer.
    InterfaceRef<IIAPItem> current(&item);
    if (!current) {
        Debugger::LogWarning("IAPStoreListener: the purchase of " + product->definition.id +
                             " is refused: its item is no engine object, so its end could not be seen");
        return;
    }
    // All purchase state is set before the store is called, so an answer arriving from inside that
    // call is already matched to this purchase.
    _isPurchaseInProgress = true;
    _currentItem = current;
    _purchaseProduct = product;
    ++_purchaseSerial;
    // Unscaled time keeps the time-out running while the game is paused or slowed.
    _purchaseStartedAt = engine::Time::UnscaledTime();
    _purchasedSinceInitialized = true;
    OnStoreControllerInitiatePurchased(item);
    _purchaseInitiated.Raise(*product);
}

void IAPStoreListener::OnStoreControllerInitiatePurchased(IIAPItem& item) {
    _storeController->InitiatePurchase(*item.Product());
}

// Decides why a delivery came, in order of precedence: the running purchase of the same product,
// then a running restore, then a re-delivery before any purchase since initialisation; otherwise
// the default kind stays. A match ends the running purchase, so call this once per delivery: a
// second call would no longer see it as a purchase.
PurchaseDelivery IAPStoreListener::Claim(Product& product) {
    PurchaseDelivery delivery{product, product.transactionID};
    // Matched by product id, since the transaction id is not known when the purchase starts. While
    // product A is being bought, a delivery of B leaves that purchase running.
    if (_isPurchaseInProgress && _purchaseProduct &&
        _purchaseProduct->definition.id == product.definition.id) {
        _isPurchaseInProgress = false;
        delivery.kind = DeliveryKind::Purchase;
        delivery.item = CurrentItem();
    } else if (_restoresRunning > 0) {
        delivery.kind = DeliveryKind::Restored;
    } else if (!_purchasedSinceInitialized) {
        delivery.kind = DeliveryKind::Redelivered;
    }
    return delivery;
}

ProcessingResult IAPStoreListener::ProcessPurchase(Product& product) {
    Debugger::LogWarning(std::string("OnProcessPurchased : ") + (_storeController ? "True" : "False"));
    if (!_verifier || !_verifier->Verify(product)) {
        Debugger::LogWarning("IAPStoreListener: the receipt of " + DeliveryName(product) +
                             " does not verify; nothing is granted and the store is not told it is complete");
        // Only the purchase the player is waiting for is reported as failed; other unverified
        // deliveries just stay pending.
        if (Claim(product).kind == DeliveryKind::Purchase)
            FailPurchase(product, PurchaseFailureReason::SignatureInvalid);
        return ProcessingResult::Pending;
    }
    if (GrantedTransactions::Contains(product.transactionID)) {
        Debugger::Log("IAPStoreListener: " + DeliveryName(product) +
                      " was granted before; answered complete");
        return ProcessingResult::Complete;
    }

    const PurchaseDelivery delivery = Claim(product);
    // Taken before any callback runs. Claim has already cleared the in-progress flag, so a
    // callback may start the next purchase: if this is 7 and the counter reads 8 afterwards, the
    // current item belongs to the new purchase and must stay.
    const std::uint64_t serial = _purchaseSerial;
    bool granted = false;
    try {
        // An exception counts as nothing granted, so the delivery stays pending. The grant may
        // write the transaction id in its own commit, which is why the record is checked again
        // before Add.
        granted = GrantPurchase(delivery);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
    if (!granted) {
        Debugger::LogWarning("IAPStoreListener: nothing was granted for " + DeliveryName(product) +
                             "; it stays pending and comes again at the next start");
        if (delivery.kind == DeliveryKind::Purchase) FailPurchase(product, PurchaseFailureReason::Unknown);
        return ProcessingResult::Pending;
    }
    // Recorded before the answer, so a re-delivery after a crash between the two grants nothing.
    if (!GrantedTransactions::Contains(delivery.transactionId) &&
        !GrantedTransactions::Add(delivery.transactionId)) {
        Debugger::LogWarning(
            "IAPStoreListener: " + DeliveryName(product) +
            " was granted but could not be recorded; a re-delivery of it would be granted again");
    }
    // The rewards are already granted here, so an exception from a callback must not change the
    // answer to the store.
    try {
        OnPurchaseCompleted(delivery);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
    if (delivery.kind == DeliveryKind::Purchase && _purchaseSerial == serial) _currentItem.Reset();
    return ProcessingResult::Complete;
}

// This base version grants nothing, so with it every new delivery is left pending.
bool IAPStoreListener::GrantPurchase(const PurchaseDelivery&) {
    return false;
}

// Tells exactly one party, the waiting item before the product's handler, and then raises the
// event for everyone else.
void IAPStoreListener::OnPurchaseCompleted(const PurchaseDelivery& delivery) {
    Product& product = delivery.product;
    try {
        if (delivery.item) {
            // Subscription details are set first, so the item can use them inside its completion
            // callback.
            if (auto* subscription = dynamic_cast<IIAPSubscriptionItem*>(delivery.item))
                subscription->SetInfo(GetSubscriptionInfo(product));
            delivery.item->OnPurchaseCompleted(product);
        } else if (auto handler = _deliveryHandlers.find(product.definition.id);
                   handler != _deliveryHandlers.end()) {
            // A copy: the handler may replace itself.
            const DeliveryHandler call = handler->second;
            call(delivery);
        } else {
            Debugger::Log("IAPStoreListener: " + DeliveryName(product) + " was granted (" +
                          std::string(NameOf(delivery.kind)) + ") with nobody waiting for it");
        }
    } catch (const std::exception& error) {
        // The rewards are granted; the event still follows.
        Debugger::LogException(error);
    }
    _purchaseCompleted.Raise(product);
}

// The store's own failure callback. It only passes on a failure that belongs to the running
// purchase; one arriving after the time-out, or for another product, is logged and changes
// nothing.
void IAPStoreListener::OnPurchaseFailed(Product& product, PurchaseFailureReason reason, const std::string&) {
    if (_isPurchaseInProgress && _purchaseProduct &&
        _purchaseProduct->definition.id == product.definition.id) {
        // Cleared before anyone is told, so a failure handler can start a new purchase.
        _isPurchaseInProgress = false;
        FailPurchase(product, reason);
        return;
    }
    Debugger::Log("IAPStoreListener: " + product.definition.id + " failed (" +
                  std::string(engine::sdk::NameOf(reason)) + ") with no purchase of it in progress");
}

// Common end of a failed purchase, for a refusal by the store, a bad receipt, a missing grant or a
// time-out. Callers must already have cleared the in-progress flag. An exception from a handler is
// logged, and the item is still released.
void IAPStoreListener::FailPurchase(Product& product, PurchaseFailureReason reason) {
    const std::uint64_t serial = _purchaseSerial;
    try {
        OnPurchaseFailed(product, reason);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
    // A failure handler may have started the next purchase already.
    if (_purchaseSerial == serial) _currentItem.Reset();
}

// Tells the item first, if it still lives, then raises the event; the event goes out even when the
// item is gone.
void IAPStoreListener::OnPurchaseFailed(Product& product, PurchaseFailureReason reason) {
    if (IIAPItem* item = CurrentItem()) item->OnPurchaseFailed(reason);
    _purchaseFailed.Raise(product, reason);
}

void IAPStoreListener::Update() {
    CheckTimeout();
}

void IAPStoreListener::CheckTimeout() {
    // With a time-out of 30 and a start at 100, the purchase fails in the first update at 130 or
    // later.
    if (!_isPurchaseInProgress || engine::Time::UnscaledTime() - _purchaseStartedAt < _purchaseTimeout)
        return;
    // From here on Claim no longer takes a delivery for this purchase, so a late answer can still
    // be granted but not as the answer to the item.
    _isPurchaseInProgress = false;
    Debugger::LogWarning("IAPStoreListener: the store gave no answer to the purchase of " +
                         _purchaseProduct->definition.id + " within " + std::to_string(_purchaseTimeout) +
                         " s; it counts as failed, and a later answer is a late delivery");
    FailPurchase(*_purchaseProduct, PurchaseFailureReason::Unknown);
}

// Asks the platform's store to deliver earlier purchases again. Those come through ProcessPurchase
// like any other delivery; the callback here only reports that the restore has ended.
void IAPStoreListener::Restore(IIAPRestoreItem& item) {
    const auto platform = engine::Engine::Current().GetSystem<engine::device::DeviceInfo>().GetPlatform();
    using engine::device::Platform;
    const bool apple = platform == Platform::IOS || platform == Platform::MacOS || platform == Platform::TvOS;
    if (!apple && platform != Platform::Android) {
        Debugger::LogWarning(std::string(engine::device::NameOf(platform)) +
                             " is not a supported platform for the IAP restore button");
        return;
    }
    InterfaceRef<IIAPRestoreItem> restoreItem(&item);
    if (!restoreItem) {
        Debugger::LogWarning("IAPStoreListener: the restore is refused: its item is no engine object");
        return;
    }
    OnRestore(item);
    // The extensions are null until OnInitialized, so a restore asked for earlier is reported as
    // failed at once.
    if (apple ? !_appleExtensions : !_googlePlayStoreExtensions) {
        FinishRestore(false, restoreItem);
        return;
    }
    // A counter rather than a flag, because restores can overlap: with two running, the end of the
    // first leaves 1 and deliveries still count as restored. It is raised before the request, so
    // deliveries made during the call are counted too.
    ++_restoresRunning;
    // Holds references rather than raw pointers, as the listener or the item may be destroyed
    // before the store answers.
    auto done = [self = engine::Ref<IAPStoreListener>(this), restoreItem](bool success, const std::string&) {
        if (!self) return;
        // Lowered before anyone is told, so handlers already see this restore as over.
        --self->_restoresRunning;
        self->FinishRestore(success, restoreItem);
    };
    if (apple) {
        _appleExtensions->RestoreTransactions(std::move(done));
    } else {
        _googlePlayStoreExtensions->RestoreTransactions(std::move(done));
    }
}

void IAPStoreListener::OnRestore(IIAPRestoreItem&) {}

// Raises the listener's event before telling the item, and skips an item destroyed meanwhile.
void IAPStoreListener::FinishRestore(bool success, const InterfaceRef<IIAPRestoreItem>& item) {
    OnRestoreCompleted(success);
    if (IIAPRestoreItem* alive = Alive(item.Get())) alive->OnRestoreCompleted(success);
}

void IAPStoreListener::OnRestoreCompleted(bool success) {
    _restored.Raise(success);
}

// Gives nothing for a product without a receipt or of another type. Otherwise the ids are filled
// in, while the purchase time and introductory price keep their defaults when their source is
// missing or malformed.
std::optional<SubscriptionInfo> IAPStoreListener::GetSubscriptionInfo(const Product& product) const {
    if (!product.hasReceipt || product.definition.type != engine::sdk::ProductType::Subscription)
        return std::nullopt;
    SubscriptionInfo info;
    info.productId = product.definition.id;
    info.transactionId = product.transactionID;
    // The purchase time lies three layers deep: the receipt's Payload is a string of JSON, whose
    // json field is again a string of JSON, which holds purchaseTime. Each layer is checked before
    // it is opened, because parsing without exceptions gives a non-object for bad text.
    const auto receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    if (receipt.is_object() && receipt.contains("Payload") && receipt["Payload"].is_string()) {
        const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>(), nullptr, false);
        if (payload.is_object() && payload.contains("json") && payload["json"].is_string()) {
            const auto purchase = nlohmann::json::parse(payload["json"].get<std::string>(), nullptr, false);
            if (purchase.is_object() && purchase.contains("purchaseTime") &&
                purchase["purchaseTime"].is_number_integer())
                info.purchaseTimeMs = purchase["purchaseTime"].get<std::int64_t>();
        }
    }
    if (_appleExtensions) {
        const auto prices = _appleExtensions->GetIntroductoryPriceDictionary();
        // Apple lists by the store's id; the simulated store by the game's.
        auto found = prices.find(product.definition.storeSpecificId);
        if (found == prices.end()) found = prices.find(product.definition.id);
        if (found != prices.end()) info.introductoryPrice = IntroductoryPriceIOS::FromJson(found->second);
    }
    return info;
}

void IAPStoreListener::OnDestroy() {
    // Makes the store drop its pointer to this listener, which would otherwise dangle. The cached
    // pointer is tested directly, so teardown does not look the store up for the first time.
    if (_store) _store->ForgetListener();
    BaseComponent::OnDestroy();
}

}  // namespace framework
