#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <map>

#include "engine/core/Ref.h"
#include "engine/files/Paths.h"
#include "engine/sdk/purchasing/Product.h"
#include "framework/purchasing/IAPStoreService.h"
#include "framework/purchasing/IIAPStoreService.h"
#include "game/config/RemoteConfig.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/player/User.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/scenes/StorePopups.h"
#include "game/store/StorePopup.h"

namespace game_test {

// A purchase service that binds its products only when Bind is called, as a store that answers
// after the popup was built; every product costs "$1.99".
class LateStore final : public engine::Object, public framework::IIAPStoreService {
public:
    static constexpr const char* Price = "$1.99";

    void Bind() {
        bound = true;
        _initialized.Raise();
    }
    engine::Event<>& Initialized() override { return _initialized; }
    engine::Event<engine::sdk::Product&>& PurchaseInitiated() override { return _initiated; }
    engine::Event<engine::sdk::InitializationFailureReason>& InitializeFailed() override { return _failedInit; }
    engine::Event<engine::sdk::Product&>& PurchaseCompleted() override { return _completed; }
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason>& PurchaseFailed() override {
        return _failed;
    }
    engine::Event<bool>& Restored() override { return _restored; }
    bool IsInitialized() const override { return bound; }
    std::vector<framework::IAPProduct> Products() const override { return {}; }
    void InitiatePurchase(framework::IIAPItem&) override {}
    std::string GetIntroductoryPrice(const std::string&) override { return ""; }
    engine::sdk::Product* GetProduct(const std::string& id) override {
        if (!bound) return nullptr;
        auto& product = _products[id];
        product.definition.id = id;
        product.metadata.localizedPriceString = Price;
        return &product;
    }
    void Restore(framework::IIAPRestoreItem&) override {}
    void Initialize(std::optional<std::vector<framework::IAPProduct>>) override {}
    void RemoveTransaction(engine::sdk::Product&) override {}

    bool bound = false;

private:
    std::map<std::string, engine::sdk::Product> _products;
    engine::Event<> _initialized;
    engine::Event<engine::sdk::Product&> _initiated;
    engine::Event<engine::sdk::InitializationFailureReason> _failedInit;
    engine::Event<engine::sdk::Product&> _completed;
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason> _failed;
    engine::Event<bool> _restored;
};

// The store popup of the menu over the shop a test puts into `remote` (the built-in one without),
// with the reward views and the purchase summary, for a player at `level`.
class StoreFixture : public MenuPopupFixture {
public:
    void TearDown() override {
        game::RemoteConfig::SetService(nullptr);
        MenuPopupFixture::TearDown();
    }

    // Reads the blobs, makes the record at the level, builds the popup and runs its start.
    game::StorePopup* Build(int level) {
        // The shipped store lists, not the start-up fixture's small ones.
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        game::RemoteConfig::SetService(&remote);
        game::RemoteConfig::GetRemoteData();
        manager->Init("");
        user = &*manager->user;
        game::User::SetLevel(level);
        game::RegisterRewardTemplates();
        game::BuildPurchaseCompletedPopup(popups);
        popup = game::BuildStorePopup(popups);
        Ready();
        engine->StepFrames(1);
        return popup;
    }
    void Open() {
        popup->Show(false);
        Seconds(1);
    }

    FakeRemoteConfig remote;
    game::StorePopup* popup = nullptr;
};

}  // namespace game_test
