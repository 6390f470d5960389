#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/purchasing/IAPStoreListener.h"
#include "game/store/ProductRewardResolver.h"

namespace game {

class Reward;

// The game's purchase service, installed by the loading scene for the whole run. It turns every
// paid delivery of the store into its rewards exactly once: the rewards a buy button handed over
// when its purchase started (kept by product id), else what the resolver finds for the id. The
// rewards, the framework's granted record, "purchaser" and the purchase counter are saved in one
// fully synced commit before the store hears "complete"; analytics, the counter's report and the
// "Purchase Completed" summary follow once per granted transaction. A restore grants only the
// entitlements (no-ads, and what entitlement sources such as an event's pass give back), with no
// revenue, count, report or event.
class IAPStoreListenerEx : public framework::IAPStoreListener {
public:
    static constexpr std::string_view PurchaserKey = "purchaser";
    static constexpr const char* SummaryTitle = "Purchase Completed";

    using IAPStoreListener::OnPurchaseFailed;

    ProductRewardResolver& Resolver() { return _resolver; }

    // Adds the summary handler of every catalogue product, then registers the catalogue.
    void Initialize(std::optional<std::vector<framework::IAPProduct>> products) override;
    // The overlay shows only for a purchase the base accepted; a button's rewards are kept then.
    void InitiatePurchase(framework::IIAPItem& item) override;

    // Summaries granted while no scene could show them (the loading scene), waiting for the
    // menu or the level scene.
    std::size_t WaitingSummaries() const { return _waitingSummaries.size(); }

protected:
    void Start() override;

    void OnStoreControllerInitiatePurchased(framework::IIAPItem& item) override;
    bool GrantPurchase(const framework::PurchaseDelivery& delivery) override;
    void OnPurchaseCompleted(const framework::PurchaseDelivery& delivery) override;
    void OnPurchaseFailed(engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason) override;
    void OnRestore(framework::IIAPRestoreItem& item) override;
    void OnRestoreCompleted(bool success) override;

private:
    using RewardList = std::vector<std::shared_ptr<Reward>>;
    struct Grant {
        RewardList rewards;
        std::string purchases;  // the counter's text after this purchase
    };

    // The rewards of a paid delivery: the kept snapshot, else the resolver's; empty when neither.
    RewardList RewardsFor(const std::string& productId);
    // Runs `apply` and the grant's records in one fully synced commit; the player record in
    // memory goes back when it fails.
    bool Commit(const framework::PurchaseDelivery& delivery, const std::function<void()>& apply);
    void Report(engine::sdk::Product& product, const std::string& purchases);
    // The rewards a summary lists; none for a delivery of unlocks only.
    static RewardList Listed(const RewardList& rewards);
    // The summary of a delivery no button waits for: queued on layer 0, or kept for the next scene.
    void QueueSummary(const RewardList& granted);
    void ShowSummary(const RewardList& granted);
    void OnSceneLoaded(const std::string& name);

    ProductRewardResolver _resolver;
    std::optional<RewardList> _offered;            // the tapped button's copy, during InitiatePurchase
    std::map<std::string, RewardList> _snapshots;  // by product id, until a delivery of it is granted
    std::map<std::string, Grant> _grants;          // by transaction id, between grant and completion
    const Grant* _completing = nullptr;            // the grant whose completion is running
    std::vector<RewardList> _waitingSummaries;
};

}  // namespace game
