/*
 * Builds the store's sections from the shop configuration once, in Start, and then adjusts them on
 * each showing and on messages about coins and no-ads. The Build methods create rows from
 * templates and keep those that need later updates. Two pieces of state outlive the build: the
 * names of empty sections, which stay hidden whichever sections are asked for, and the sold-out
 * flag, which puts the no-ads button back to its bought state. Visibility changes come before
 * RebuildSections, because it measures active sections only.
 */
#include "game/store/StorePopup.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/purchasing/IAPStoreService.h"
#include "game/app/App.h"
#include "game/collectors/Collector.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShopJsonData.h"
#include "game/player/User.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/store/BoosterShopItem.h"
#include "game/store/Bundle.h"
#include "game/store/CoinShopItem.h"
#include "game/store/DailyShopItem.h"
#include "game/store/IapBoosterShopItem.h"
#include "game/store/PlainBundle.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StoreRewards.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

using framework::Debugger;

constexpr const char* LevelScene = "Main";

// Returns null after logging when the template, the holder or the row component is missing.
// Callers stop their loop on null, since each further entry would fail in the same way and log
// again.
template <class T>
T* Make(const engine::Prefab& prefab, const engine::Ref<engine::RectTransform>& parent, const char* what) {
    if (!prefab.IsValid() || !parent) {
        Debugger::LogError(std::string("StorePopup: no template or holder for ") + what);
        return nullptr;
    }
    T* made = engine::Instantiate<T>(prefab, &parent->GetGameObject());
    if (!made) Debugger::LogError(std::string("StorePopup: the ") + what + " template has no row component");
    return made;
}

void Clear(const engine::Ref<engine::RectTransform>& holder) {
    if (holder) framework::TransformExtension::Clear(*holder);
}

// Reads the rewards only to look at their types, so that an owned bundle can be skipped before a
// card is made for it.
bool SellsNoAds(const BundleJsonData& bundle) {
    for (const auto& reward : store_rewards::Read(bundle.Rewards, "StorePopup bundle \"" + bundle.ID + "\"")) {
        if (reward->Type() == RewardType::NoAds) return true;
    }
    return false;
}

bool InLevelScene() {
    return App::GetScenePlace() == LevelScene;
}

}  // namespace

void StorePopup::Start() {
    BasePopup::Start();
    Build();
    // Subscribing comes after Build, so a message handler finds the cards and rows already in
    // place.
    framework::SubscriberService::Subscribe(this);
}

void StorePopup::OnDestroy() {
    framework::SubscriberService::Unsubscribe(this);
    BasePopup::OnDestroy();
}

void StorePopup::Build() {
    _built = true;
    const auto shop = RemoteConfig::Shop();
    if (!shop) {
        Debugger::LogError("StorePopup: the store opens empty before the remote configuration is read");
        // Going through HideEmptySection records the names as well, so a later OnShow does not
        // bring these sections back.
        for (const char* section : {BundlesSection, CoinsSection, BoostersSection, DailySection}) HideEmptySection(section);
        return;
    }
    BuildNoAds();
    BuildBundles();
    BuildCoins();
    BuildBoosters();
    BuildDaily();
    // The popup starts on its first showing, after that showing laid out the empty sections.
    RebuildSections();
}

// Build has already checked that the shop configuration exists; this and the other Build methods
// dereference it without asking again.
void StorePopup::BuildNoAds() {
    const auto shop = RemoteConfig::Shop();
    // An owner needs neither product, so the button goes straight to its bought state and is never
    // given a product id here.
    if (User::HasNoAds()) {
        SetNoAdsSoldOut();
        if (noAdsBundle) noAdsBundle->GetGameObject().SetActive(false);
        return;
    }
    if (!shop->NoAds) {
        Debugger::Log("StorePopup: \"Shop\" has no \"NoAds\" product; its button is hidden");
        if (noAdsButton) noAdsButton->GetGameObject().SetActive(false);
    } else if (noAdsButton) {
        const std::string& id = shop->NoAds->ID;
        if (const auto products = RemoteConfig::Products()) {
            const IAPProductJsonData* product = products->Find(id);
            // This is only a warning: the button is set up and can sell the product all the same.
            if (product && product->Type == engine::sdk::ProductType::Consumable)
                Debugger::LogWarning("StorePopup: the no-ads product \"" + id +
                                     "\" is registered as consumable; the store will not restore it");
        }
        noAdsButton->SetProductId(id);
        noAdsButton->Initialize(store_rewards::Read(shop->NoAds->Rewards, "StorePopup \"NoAds\""));
        // After the button's own wait, so a late binding cannot undo "Bought".
        framework::IAPStoreService::Current().Initialized().Subscribe([this] { ApplyNoAdsSoldOut(); }, *this);
    }
    if (!noAdsBundle) return;
    if (!shop->NoAdsStarter) {
        Debugger::Log("StorePopup: \"Shop\" has no \"NoAdsStarter\" bundle; its card is hidden");
        noAdsBundle->GetGameObject().SetActive(false);
    } else if (User::GetLevel() < shop->NoAdsStarter->Level) {
        noAdsBundle->GetGameObject().SetActive(false);
    } else {
        noAdsBundle->SetBundle(*shop->NoAdsStarter, StarterPlace);
    }
}

void StorePopup::BuildBundles() {
    const auto shop = RemoteConfig::Shop();
    Clear(bundlesTransform);
    _bundles.clear();
    if (!shop->Bundles) {
        HideEmptySection(BundlesSection);
        return;
    }
    const bool owned = User::HasNoAds();
    for (const BundleJsonData& entry : *shop->Bundles) {
        // Bundles with no-ads are left out for an owner as the list is built; RemoveNoAdsBundles
        // does the same for a player who becomes an owner later.
        if (owned && SellsNoAds(entry)) continue;
        Bundle* card = Make<Bundle>(bundlePrefab, bundlesTransform, "a bundle card");
        if (!card) return;
        // Only cards that could be filled are kept, so Bundles and RemoveNoAdsBundles do not see
        // the others.
        if (card->SetBundle(entry, "")) _bundles.emplace_back(card);
    }
}

void StorePopup::BuildCoins() {
    const auto shop = RemoteConfig::Shop();
    Clear(storeCoinsTransform);
    if (!shop->Coins) {
        HideEmptySection(CoinsSection);
        return;
    }
    int index = 0;
    for (const ShopProductJsonData& entry : *shop->Coins) {
        CoinShopItem* row = Make<CoinShopItem>(coinPrefab, storeCoinsTransform, "a coin row");
        if (!row) return;
        // Rows are numbered from 0 in configuration order, so the third entry gets index 2.
        row->Initialize(entry, index++);
    }
}

void StorePopup::BuildBoosters() {
    const auto shop = RemoteConfig::Shop();
    _boosterItems.clear();
    _iapBoosterItems.clear();
    const bool noBoosters = !shop->Boosters || shop->Boosters->empty();
    const bool noPacks = !shop->IapBoosters || shop->IapBoosters->empty();
    // Boosters and packs share one section, which is hidden only when both lists are missing or
    // empty. With no boosters and two packs it stays and gets two rows.
    if (noBoosters && noPacks) {
        HideEmptySection(BoostersSection);
        return;
    }
    // The shared holder is cleared once, before either loop; clearing it again before the packs
    // would remove the booster rows just made.
    Clear(boostersTransform);
    if (!noBoosters) {
        for (const ShopBoosterJsonData& entry : *shop->Boosters) {
            BoosterShopItem* row = Make<BoosterShopItem>(boosterPrefab, boostersTransform, "a booster row");
            // Breaking rather than returning leaves the packs their turn when the booster template
            // is missing.
            if (!row) break;
            if (row->Initialize(entry)) _boosterItems.emplace_back(row);
        }
    }
    if (!noPacks) {
        for (const ShopProductJsonData& entry : *shop->IapBoosters) {
            IapBoosterShopItem* row =
                Make<IapBoosterShopItem>(iapBoosterPrefab, boostersTransform, "a booster pack row");
            if (!row) break;
            if (row->Initialize(entry)) _iapBoosterItems.emplace_back(row);
        }
    }
}

void StorePopup::BuildDaily() {
    const auto shop = RemoteConfig::Shop();
    Clear(dailyParent);
    if (!shop->Daily) {
        HideEmptySection(DailySection);
        return;
    }
    for (const ConsumerRewardJsonData& entry : *shop->Daily) {
        DailyShopItem* row = Make<DailyShopItem>(dailyPrefab, dailyParent, "a daily row");
        if (!row) return;
        row->Initialize(entry);
    }
}

void StorePopup::HideEmptySection(std::string_view section) {
    // The name is remembered because ShowOnlyCoinsSection sets the state of all sections again on
    // each showing.
    _emptySections.emplace(section);
    ShowSection(section, false);
}

// Sections are found by the name of their scene object, so renaming one in the scene detaches it
// from its constant. An unknown name changes nothing.
void StorePopup::ShowSection(std::string_view section, bool isShow) {
    for (const auto& root : allStoreTransforms) {
        if (root && root->GetGameObject().Name() == section) {
            root->GetGameObject().SetActive(isShow);
            return;
        }
    }
}

// Despite the name, the restricted view keeps the no-ads section as well as the coins. Passing
// false shows all sections again, apart from those recorded as empty.
void StorePopup::ShowOnlyCoinsSection(bool isShow) {
    for (const auto& root : allStoreTransforms) {
        if (!root) continue;
        const std::string& name = root->GetGameObject().Name();
        const bool tutorial = name == CoinsSection || name == NoAdsSection;
        // With isShow true the daily section goes off and coins stay on; if coins are recorded as
        // empty, they are off in both modes.
        root->GetGameObject().SetActive((isShow ? tutorial : true) && !_emptySections.count(name));
    }
}

bool StorePopup::IsSectionShown(std::string_view section) const {
    for (const auto& root : allStoreTransforms) {
        if (root && root->GetGameObject().Name() == section) return root->GetGameObject().ActiveSelf();
    }
    return false;
}

void StorePopup::OnShow() {
    if (Collector* coins = App::GetCoinCollector()) {
        coins->SetSortingOrder(CoinCounterSortingOrder);
        // Remembered so that OnHide lowers the very counter raised here, even if the app hands out
        // another one by then.
        _raisedCoinCounter = coins;
    }
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // The comparison is strict: with a store_tutorial_level of 5, a level 4 player gets the
    // restricted view and a level 5 player the full one.
    ShowOnlyCoinsSection(User::GetLevel() < RemoteConfig::GetGameConfig("store_tutorial_level"));
    if (InLevelScene()) {
        if (ApplovinManager* ads = ApplovinManager::Instance()) ads->HideBanner();
    }
    // The button's own RefreshTexts writes the price and enables it again, so the bought state is
    // put back on each showing.
    ApplyNoAdsSoldOut();
    CheckBoosterButtons();
    BasePopup::OnShow();
    // Runs last, once the sections to show are settled, because inactive ones are not measured.
    RebuildSections();
}

void StorePopup::OnHide() {
    // Mirrors OnShow: outside the level scene the popup neither hides the banner nor shows it.
    if (InLevelScene()) {
        if (ApplovinManager* ads = ApplovinManager::Instance()) ads->ShowBanner();
    }
    if (Collector* coins = _raisedCoinCounter.Get()) coins->SetOverrideSorting(false);
    _raisedCoinCounter.Reset();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    BasePopup::OnHide();
}

void StorePopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

void StorePopup::OnReceiveMessage(const UserNoAdsSubscriberMessage& message) {
    // Only gaining no-ads matters here; a message with false leaves the store as it is.
    if (!message.Value) return;
    RemoveNoAdsBundles();
    if (noAdsBundle) noAdsBundle->GetGameObject().SetActive(false);
    SetNoAdsSoldOut();
    // The removed cards have to be inactive by now, or the layout would still reserve room for
    // them.
    RebuildSections();
}

void StorePopup::RebuildSections() {
    // Innermost first: a group reads its children's sizes before their own fitters run, so each
    // level of fitted holders (rows, section, scroll) needs the level below it already sized.
    for (const auto& root : allStoreTransforms) {
        if (!root || !root->GetGameObject().ActiveSelf()) continue;
        engine::GameObject& section = root->GetGameObject();
        // For a section with three rows, the rows are sized first, then the section around them,
        // and the scroll content only after all sections.
        for (std::size_t i = 0; i < section.ChildCount(); ++i)
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(section.Child(i)->Transform());
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }
    if (scrollRect && scrollRect->Content())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*scrollRect->Content());
}

void StorePopup::OnReceiveMessage(const UserCoinSubscriberMessage&) {
    CheckBoosterButtons();
}

// Rebuilds the list instead of erasing while it iterates, which also drops references whose card
// no longer exists.
void StorePopup::RemoveNoAdsBundles() {
    std::vector<engine::Ref<Bundle>> kept;
    for (const auto& card : _bundles) {
        if (!card) continue;
        if (card->HasNoAds()) {
            // Out of the layout at once; the object itself goes at the end of the frame.
            card->GetGameObject().SetActive(false);
            engine::Destroy(&card->GetGameObject());
        } else {
            kept.push_back(card);
        }
    }
    _bundles = std::move(kept);
}

void StorePopup::SetNoAdsSoldOut() {
    // Kept as a flag because the button may rewrite its own text later; ApplyNoAdsSoldOut can then
    // be repeated at any time and does nothing until the flag is set.
    _noAdsSoldOut = true;
    ApplyNoAdsSoldOut();
}

void StorePopup::ApplyNoAdsSoldOut() {
    if (!_noAdsSoldOut || !noAdsButton) return;
    // Activation comes first because the button's Awake writes its own loading text or price,
    // which the next two calls must override. It also brings back a button hidden for want of a
    // "NoAds" product, for example when a bundle granted no-ads.
    noAdsButton->GetGameObject().SetActive(true);
    noAdsButton->SetInteractable(false);
    noAdsButton->SetText(BoughtText);
}

void StorePopup::CheckBoosterButtons() {
    // Runs on each showing and each coin message, so the rows follow the balance while the popup
    // is open.
    for (const auto& row : _boosterItems) {
        if (row) row->CheckButton();
    }
}

// The pointers are borrowed from the scene: they stay valid only while the cards exist, so callers
// should not keep them across frames.
std::vector<Bundle*> StorePopup::Bundles() const {
    std::vector<Bundle*> cards;
    for (const auto& card : _bundles) {
        if (card) cards.push_back(card.Get());
    }
    return cards;
}

std::vector<BoosterShopItem*> StorePopup::BoosterItems() const {
    std::vector<BoosterShopItem*> rows;
    for (const auto& row : _boosterItems) {
        if (row) rows.push_back(row.Get());
    }
    return rows;
}

std::vector<IapBoosterShopItem*> StorePopup::IapBoosterItems() const {
    std::vector<IapBoosterShopItem*> rows;
    // References to rows that no longer exist are skipped, so the result can be shorter than the
    // stored list and holds no null.
    for (const auto& row : _iapBoosterItems) {
        if (row) rows.push_back(row.Get());
    }
    return rows;
}

}  // namespace game
