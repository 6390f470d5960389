#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/aggregator/ISubscriber.h"
#include "game/player/UserMessages.h"
#include "game/popups/BasePopup.h"

namespace game {

class Bundle;
class BoosterShopItem;
class Collector;
class IapBoosterShopItem;
class PlainBundle;
class PurchasedButton;

// The store: a scroll of sections built once from the "Shop" blob when the popup starts (no-ads,
// bundles, coin packs, boosters, daily free rows). A section whose list is missing stays hidden;
// below "store_tutorial_level" only the coins and no-ads show. Owning no-ads, while open or not,
// turns its button into a disabled "Bought" and takes away every card that sells no-ads.
class StorePopup : public BasePopup,
                   public framework::Receives<UserNoAdsSubscriberMessage, UserCoinSubscriberMessage> {
public:
    static constexpr const char* NoAdsSection = "NoAds";
    static constexpr const char* BundlesSection = "BUNDLES";
    static constexpr const char* CoinsSection = "COINS";
    static constexpr const char* BoostersSection = "BOOSTERS";
    static constexpr const char* DailySection = "DAILYFREES";
    static constexpr const char* BoughtText = "Bought";
    static constexpr const char* StarterPlace = "store";
    // Above the popup's dimmer while the store is shown, so coins fly over it.
    static constexpr int CoinCounterSortingOrder = 101;

    // Set by the template.
    engine::Prefab bundlePrefab;
    engine::Ref<engine::RectTransform> bundlesTransform;
    engine::Ref<PurchasedButton> noAdsButton;
    engine::Ref<PlainBundle> noAdsBundle;
    engine::Ref<engine::RectTransform> storeCoinsTransform;
    engine::Prefab coinPrefab;
    engine::Ref<engine::RectTransform> boostersTransform;
    engine::Prefab boosterPrefab;
    engine::Prefab iapBoosterPrefab;
    engine::Prefab dailyPrefab;
    engine::Ref<engine::RectTransform> dailyParent;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    // The section roots, found by their object names.
    std::vector<engine::Ref<engine::RectTransform>> allStoreTransforms;

    // Activates or deactivates the first section root of that name.
    void ShowSection(std::string_view section, bool isShow);
    // True: only "COINS" and "NoAds" active. False: every section that has content active again.
    void ShowOnlyCoinsSection(bool isShow);
    bool IsSectionShown(std::string_view section) const;

    void OnReceiveMessage(const UserNoAdsSubscriberMessage& message) override;
    void OnReceiveMessage(const UserCoinSubscriberMessage& message) override;

    std::vector<Bundle*> Bundles() const;
    std::vector<BoosterShopItem*> BoosterItems() const;
    std::vector<IapBoosterShopItem*> IapBoosterItems() const;
    bool IsBuilt() const { return _built; }
    // Nobody else listens for the store's X: it hides itself.
    void OnCloseButtonClick() override;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    void Build();
    void BuildNoAds();
    void BuildBundles();
    void BuildCoins();
    void BuildBoosters();
    void BuildDaily();
    // Hidden by the building because its list is missing; never shown again in this scene.
    void HideEmptySection(std::string_view section);
    void SetNoAdsSoldOut();
    void ApplyNoAdsSoldOut();
    void RemoveNoAdsBundles();
    void CheckBoosterButtons();
    // Lays the sections out again, innermost holders first.
    void RebuildSections();

    std::vector<engine::Ref<Bundle>> _bundles;
    std::vector<engine::Ref<BoosterShopItem>> _boosterItems;
    std::vector<engine::Ref<IapBoosterShopItem>> _iapBoosterItems;
    std::set<std::string, std::less<>> _emptySections;
    engine::Ref<Collector> _raisedCoinCounter;
    bool _built = false;
    bool _noAdsSoldOut = false;
};

}  // namespace game
