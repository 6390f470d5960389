/*
 * Connects a shop widget to its store product. Initialize binds the product at once or waits for
 * the current service's Initialized event, and OnInitialized then looks the product up by id. Text
 * getters read from that bound product, while purchase callbacks are passed on as the item's own
 * events.
 */
#include "framework/purchasing/IAPItem.h"

#include "framework/purchasing/IAPStoreService.h"

namespace framework {

// Leaves the bound product as it is; a new id counts from the next SetProduct on.
void IAPItem::SetProductId(std::string productId) {
    if (productId == _productID) return;
    _productID = std::move(productId);
    OnProductIdChanged(_productID);
}

void IAPItem::OnProductIdChanged(const std::string&) {}

std::string IAPItem::Title() const {
    return _product ? _product->metadata.localizedTitle : "";
}

std::string IAPItem::Description() const {
    return _product ? _product->metadata.localizedDescription : "";
}

std::string IAPItem::Price() const {
    return _product ? _product->metadata.localizedPriceString : "";
}

std::string IAPItem::IntroductoryPrice() const {
    return IAPStoreService::Current().GetIntroductoryPrice(_productID);
}

void IAPItem::Initialize() {
    IIAPStoreService& service = IAPStoreService::Current();
    if (service.IsInitialized()) {
        StopWaiting();
        OnInitialized();
        return;
    }
    // Already waiting on this very service. If another service has become current meanwhile, the
    // old wait is dropped and a new one begins.
    if (_waitingOn.Is(&service) && _waitingOn) return;
    StopWaiting();
    _waitingOn = InterfaceRef<IIAPStoreService>(&service);
    // Owned by this item, so a destroyed item is never called.
    _initializedToken = service.Initialized().Subscribe(
        [this] {
            // Unsubscribes before binding, so a service that raises Initialized again does not
            // bind a second time.
            StopWaiting();
            OnInitialized();
        },
        *this);
}

void IAPItem::StopWaiting() {
    if (IIAPStoreService* service = _waitingOn.Get()) service->Initialized().Unsubscribe(_initializedToken);
    _waitingOn.Reset();
    _initializedToken = 0;
}

void IAPItem::OnInitialized() {
    SetProduct();
}

void IAPItem::SetProduct() {
    if (!_productID.empty()) _product = IAPStoreService::Current().GetProduct(_productID);
}

void IAPItem::OnPurchaseFailed(engine::sdk::PurchaseFailureReason reason) {
    Failed.Raise(reason);
}

void IAPItem::OnPurchaseCompleted(engine::sdk::Product&) {
    Completed.Raise(*this);
}

void IAPItem::Destruct(bool isQuit) {
    StopWaiting();
    BaseUIComponent::Destruct(isQuit);
}

// Repeats the stop for an object destroyed without Destruct; after an earlier stop there is
// nothing left to unsubscribe.
void IAPItem::OnDestroy() {
    StopWaiting();
    BaseUIComponent::OnDestroy();
}

}  // namespace framework
