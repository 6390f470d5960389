/*
 * Carries a purchase from the tap to its summary in steps that share state. InitiatePurchase
 * copies the button's rewards, and the copy is filed by product id once the store accepts the
 * purchase. GrantPurchase picks the rewards, applies and saves them in one transaction, and leaves
 * a Grant under the transaction id. OnPurchaseCompleted takes that Grant out, reports the purchase
 * and shows or queues the summary. Summaries that find no popup wait in a list until a loaded
 * scene has one.
 */
#include "game/store/IAPStoreListenerEx.h"

#include <exception>
#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "framework/purchasing/GrantedTransactions.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/App.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/NoAdsReward.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/reports/SlackManager.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/Loading.h"
#include "game/store/PurchasedButton.h"
#include "game/store/UserPurchases.h"

namespace game {
namespace {

using framework::Debugger;
using framework::DeliveryKind;
using framework::PurchaseDelivery;

// A substring test, so an id such as "pack_no_ads_1" counts as well; a restore relies on it to
// decide whether to give no-ads back.
bool SellsNoAds(std::string_view productId) {
    return productId.find("no_ads") != std::string_view::npos;
}

AnalyticsParameters PlaceOf(const std::string& productId) {
    return {{"place", App::GetScenePlace()}, {"product", productId}};
}

}  // namespace

// The scene subscription is what later releases the waiting summaries.
void IAPStoreListenerEx::Start() {
    IAPStoreListener::Start();
    engine::Engine::Current().Scenes().SceneLoaded.Subscribe(
        [this](const std::string& name) {
            // The scene's popups are registered by its own start, in the frame after its build.
            Invoke("QueueWaitingSummaries", 0, [this, name] { OnSceneLoaded(name); });
        },
        *this);
}

void IAPStoreListenerEx::Initialize(std::optional<std::vector<framework::IAPProduct>> products) {
    if (products) {
        // The handlers are set before the base call because that call moves the product list away.
        // They read _completing, which is set only while OnPurchaseCompleted runs the base
        // completion.
        for (const framework::IAPProduct& product : *products) {
            // Deliveries no button waits for: re-delivered, late, or whose button is gone.
            SetDeliveryHandler(product.productID, [this](const PurchaseDelivery&) {
                if (_completing) QueueSummary(_completing->rewards);
            });
        }
    }
    IAPStoreListener::Initialize(std::move(products));
}

void IAPStoreListenerEx::InitiatePurchase(framework::IIAPItem& item) {
    // An item that is not a PurchasedButton leaves _offered empty, and its rewards then come from
    // the resolver.
    if (auto* button = dynamic_cast<PurchasedButton*>(&item)) _offered = button->TakeSnapshot();
    const bool unbound = item.Product() == nullptr;
    IAPStoreListener::InitiatePurchase(item);
    // Covers a purchase that the base did not start; a leftover copy would otherwise be filed
    // under the next product bought.
    _offered.reset();
    // Nothing was bought; an overlay of another purchase still running stays.
    if (unbound && !IsPurchaseInProgress()) Loading::Hide();
}

// The item must be bound to a product here, since its id is read without a check.
void IAPStoreListenerEx::OnStoreControllerInitiatePurchased(framework::IIAPItem& item) {
    Loading::Show();
    const std::string& productId = item.Product()->definition.id;
    // Kept until a delivery of the product is granted, so a late answer or a button destroyed
    // meanwhile loses nothing.
    if (_offered) {
        _snapshots[productId] = std::move(*_offered);
    } else {
        // An older copy for the same id must not decide what this purchase grants.
        _snapshots.erase(productId);
    }
    // A moved-from optional still counts as holding a value, so it is emptied explicitly.
    _offered.reset();
    IAPStoreListener::OnStoreControllerInitiatePurchased(item);
}

// A kept but empty snapshot does not end the search: it is logged, and the resolver is asked as if
// there were none.
IAPStoreListenerEx::RewardList IAPStoreListenerEx::RewardsFor(const std::string& productId) {
    if (auto kept = _snapshots.find(productId); kept != _snapshots.end()) {
        if (!kept->second.empty()) return kept->second;
        Debugger::LogWarning("IAPStoreListenerEx: the button of " + productId +
                             " handed over no rewards; the store lists are asked");
    }
    return _resolver.Resolve(productId);
}

// Returns true only once everything is on disk. On false the snapshot stays, so another delivery
// of the product can be granted with the same rewards.
bool IAPStoreListenerEx::GrantPurchase(const PurchaseDelivery& delivery) {
    const std::string& productId = delivery.product.definition.id;
    const bool restored = delivery.kind == DeliveryKind::Restored;
    RewardList rewards;
    if (restored) {
        // A restore gives back the entitlements only; anything else was consumed long ago.
        if (SellsNoAds(productId) && !User::HasNoAds()) {
            auto noAds = std::make_shared<NoAdsReward>();
            noAds->Amount = 1;
            rewards.push_back(std::move(noAds));
        }
        for (auto& entitlement : _resolver.ResolveRestored(productId)) rewards.push_back(std::move(entitlement));
    } else {
        rewards = RewardsFor(productId);
        if (rewards.empty()) {
            Debugger::LogError("IAPStoreListenerEx: nothing in the store lists grants " + productId +
                               "; the purchase stays pending and comes again at the next start");
            return false;
        }
    }

    User* record = UserManager::Record();
    // A full copy of the record, because rewards change it in place while they execute. Without a
    // record there is nothing to put back.
    const std::optional<User> before = record ? std::optional<User>(*record) : std::nullopt;
    Grant grant;
    try {
        // Money: the grant reaches the disk fully synced, with the framework's record of it.
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared(), engine::StoreSync::Full);
        for (const auto& reward : rewards) {
            reward->Reason = productId;
            reward->Execute(false);
        }
        DeviceStore::Keys().SetInt(PurchaserKey, 1);
        // Counted inside the transaction, and the text is carried in the Grant for Report. A
        // restore leaves it empty.
        if (!restored) grant.purchases = UserPurchases::Count(productId);
        // The transaction id goes into the same commit as the rewards. Saved separately, a crash
        // between the two could lose the rewards or grant them twice.
        framework::CacheSystem::DataStorage().Write<std::string>(
            framework::GrantedTransactions::Key,
            framework::GrantedTransactions::TextWith(delivery.transactionId));
        // A refused commit joins the exceptions of the rewards, so there is a single rollback
        // path.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the grant");
    } catch (const std::exception& error) {
        // The store rolled back; the record in memory goes back with it.
        if (record && before) *record = *before;
        Debugger::LogWarning("IAPStoreListenerEx: the purchase of " + productId + " could not be saved (" +
                             error.what() + "); nothing of it is granted");
        return false;
    }
    // Dropped only after the commit; dropping it earlier would lose the button's rewards when the
    // save fails.
    if (!restored) _snapshots.erase(productId);
    grant.rewards = std::move(rewards);
    _grants[delivery.transactionId] = std::move(grant);
    return true;
}

// Expects the Grant left by GrantPurchase and removes it, so a second completion of the same
// transaction finds none and has no rewards to show.
void IAPStoreListenerEx::OnPurchaseCompleted(const PurchaseDelivery& delivery) {
    Grant grant;
    if (auto found = _grants.find(delivery.transactionId); found != _grants.end()) {
        grant = std::move(found->second);
        _grants.erase(found);
    }
    engine::sdk::Product& product = delivery.product;
    if (delivery.kind == DeliveryKind::Restored) {
        // No revenue, no count, no report and no PurchaseCompleted: nothing was bought now.
        Debugger::Log("IAPStoreListenerEx: " + product.definition.id + " was restored");
        return;
    }
    // A late delivery of one product must not hide the overlay while a purchase of another is
    // still running.
    if (delivery.kind == DeliveryKind::Purchase || !IsPurchaseInProgress()) Loading::Hide();
    Report(product, grant.purchases);
    // With a waiting button the summary opens at once; without one the delivery handler from
    // Initialize queues it during the base call below.
    if (delivery.item) ShowSummary(grant.rewards);
    // Points at a local variable, so it has to be cleared on the normal path and on the throwing
    // one; otherwise it would dangle after the return.
    _completing = &grant;
    try {
        IAPStoreListener::OnPurchaseCompleted(delivery);
    } catch (...) {
        _completing = nullptr;
        throw;
    }
    _completing = nullptr;
}

// Analytics and the report have separate try blocks: a failure in one neither stops the other nor
// disturbs the completion of a purchase that is already saved.
void IAPStoreListenerEx::Report(engine::sdk::Product& product, const std::string& purchases) {
    AnalyticsParameters parameters = PlaceOf(product.definition.id);
    try {
        AnalyticsManager::OnPurchaseCompleted(product, parameters);
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("IAPStoreListenerEx: the purchase analytics failed (") +
                             error.what() + ")");
    }
    // Added after the analytics call, so only the report carries the counter.
    if (!purchases.empty()) parameters["user_purchases"] = purchases;
    try {
        engine::Task<> report = SlackManager::SendPurchase(product, std::move(parameters));
        engine::Forget(std::move(report.BindTo(*this)), "IAPStoreListenerEx.SendPurchase");
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("Don't send purchase to slack: ") + error.what());
    }
}

IAPStoreListenerEx::RewardList IAPStoreListenerEx::Listed(const RewardList& rewards) {
    RewardList listed;
    for (const auto& reward : rewards) {
        if (reward->IsListedInSummary()) listed.push_back(reward);
    }
    return listed;
}

void IAPStoreListenerEx::ShowSummary(const RewardList& granted) {
    // A delivery of unlocks only shows them on their own pages: no empty summary.
    const RewardList rewards = Listed(granted);
    if (rewards.empty()) return;
    // QueueSummary repeats this check and, with no popup present, puts the rewards in the waiting
    // list. Filtering them a second time there changes nothing.
    if (!PopupService::GetPopup<PurchaseCompletedPopup>()) {
        QueueSummary(rewards);
        return;
    }
    if (PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(rewards, SummaryTitle))
        popup->Show(false);
}

void IAPStoreListenerEx::QueueSummary(const RewardList& granted) {
    const RewardList rewards = Listed(granted);
    if (rewards.empty()) return;
    // The loading scene has no summary popup; the menu and the level scene have one.
    if (!PopupService::GetPopup<PurchaseCompletedPopup>()) {
        Debugger::Log("IAPStoreListenerEx: the purchase summary waits for the menu or the level");
        _waitingSummaries.push_back(rewards);
        return;
    }
    PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(rewards, SummaryTitle);
    QueueCommandExecutor::Add(std::make_shared<PurchasePopupQueueCommand>(popup, 0));
    // A queue that is already running is not begun again; the added command is enough.
    if (!QueueCommandExecutor::IsStarted()) QueueCommandExecutor::Begin();
}

// A scene without the popup leaves the list untouched for a later one. The list is emptied as the
// loop starts, so each summary is queued once.
void IAPStoreListenerEx::OnSceneLoaded(const std::string& name) {
    if (_waitingSummaries.empty() || !PopupService::GetPopup<PurchaseCompletedPopup>()) return;
    Debugger::Log("IAPStoreListenerEx: " + std::to_string(_waitingSummaries.size()) +
                  " purchase summaries are queued in " + name);
    // The scene begins its queue after its fade-in.
    for (const RewardList& rewards : std::exchange(_waitingSummaries, {})) {
        PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(rewards, SummaryTitle);
        auto command = std::make_shared<PurchasePopupQueueCommand>(popup, 0);
        command->HoldBackCountersAtBegin();
        QueueCommandExecutor::Add(std::move(command));
    }
}

// The product's snapshot is kept on failure; the next purchase of the same id replaces or erases
// it.
void IAPStoreListenerEx::OnPurchaseFailed(engine::sdk::Product& product,
                                          engine::sdk::PurchaseFailureReason reason) {
    Loading::Hide();
    try {
        AnalyticsManager::CustomEvent("purchase_failed", PlaceOf(product.definition.id));
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("IAPStoreListenerEx: the failure analytics failed (") +
                             error.what() + ")");
    }
    IAPStoreListener::OnPurchaseFailed(product, reason);
}

void IAPStoreListenerEx::OnRestore(framework::IIAPRestoreItem& item) {
    Debugger::LogWarning("Restore started");
    // Stays up until OnRestoreCompleted, which hides it whether or not the restore succeeded.
    Loading::Show();
    IAPStoreListener::OnRestore(item);
}

void IAPStoreListenerEx::OnRestoreCompleted(bool success) {
    Loading::Hide();
    IAPStoreListener::OnRestoreCompleted(success);
}

}  // namespace game
