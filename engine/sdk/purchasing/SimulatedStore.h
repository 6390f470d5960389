#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/sdk/purchasing/IExtensionProvider.h"
#include "engine/sdk/purchasing/IPurchaseSheet.h"
#include "engine/sdk/purchasing/IStoreController.h"
#include "engine/sdk/purchasing/IStoreListener.h"
#include "engine/sdk/purchasing/ReceiptSigner.h"
#include "engine/sdk/purchasing/StoreLedger.h"

namespace engine::sdk {

// The platform's in-app purchase service, simulated. Outcomes come from the settings or from
// scripts (tests, automation): approve, cancel, fail, defer (the deferred listener fires, the
// result comes later), duplicate (the purchase is delivered twice), interrupt (recorded by the
// store but answered only at the next Initialize) and none (no answer until the next Initialize).
// Every transaction stays pending in the ledger (<data>/sdk/store.db) until confirmed and is
// delivered again after each OnInitialized. Receipts are signed with this install's key.
class SimulatedStore final : public EngineSystem,
                             public IStoreController,
                             public IExtensionProvider,
                             public IAppleExtensions,
                             public IGooglePlayExtensions {
public:
    explicit SimulatedStore(Engine& engine);
    ~SimulatedStore() override;

    // Opens the ledger and key in the data folder; call before Initialize.
    void Configure(const SdkSettings& settings);
    // Titles, descriptions and prices by product id: {"coins_1": {"title", "description",
    // "price", "currency", "introPrice"}}. Without one every product sells at 0.99 USD.
    void SetCatalog(const nlohmann::json& catalog);

    // A confirm sheet shown before each answer; nullptr answers without one.
    void SetSheet(std::unique_ptr<IPurchaseSheet> sheet);

    // The listener must outlive the store's answers, or call ForgetListener first.
    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products);
    void ForgetListener() { _listener = nullptr; }
    bool IsInitialized() const { return _initialized; }

    // "GooglePlay" on Android, "AppleAppStore" on Apple's platforms, "fake" elsewhere.
    std::string StoreName() const;
    bool Verify(const std::string& receipt) const { return _storeDue && Signer().Verify(receipt); }
    // For validators that get the signed purchase JSON and its signature apart.
    bool VerifySignature(const std::string& json, const std::string& signature) const;

    // The next purchases take these outcomes, in order, before the settings' one.
    void ScriptNextPurchase(PurchaseOutcome outcome) { _script.push_back(outcome); }
    // Settles a deferred purchase that waits for a script (defer=-1): approve, cancel or fail.
    bool ResolveDeferred(PurchaseOutcome outcome);
    // Whether a purchase is open (asked and not answered).
    bool PurchaseOpen() const { return _open.has_value(); }

    // IStoreController
    std::vector<Product*> Products() override;
    Product* WithId(std::string_view id) override;
    void InitiatePurchase(Product& product) override;
    void ConfirmPendingPurchase(Product& product) override;

    // IExtensionProvider
    IAppleExtensions& Apple() override { return *this; }
    IGooglePlayExtensions& GooglePlay() override { return *this; }

    // IAppleExtensions and IGooglePlayExtensions
    void RestoreTransactions(RestoreCallback done) override;
    void RegisterPurchaseDeferredListener(std::function<void(Product&)> listener) override {
        _deferredListener = std::move(listener);
    }
    std::map<std::string, std::string> GetIntroductoryPriceDictionary() override;

    // Null until Initialize.
    const StoreLedger* Ledger() const { return _storeDue ? &OpenLedger() : nullptr; }

    void OnPhase(FramePhase phase) override;

private:
    struct OpenPurchase {
        std::string productId;
        std::uint64_t serial;
        bool waitsForScript = false;
    };
    void Answer(const std::string& productId, PurchaseOutcome outcome, std::uint64_t serial);
    void Approve(const std::string& productId, bool deliver, bool twice);
    void Fail(Product& product, PurchaseFailureReason reason, const std::string& message);
    void FailNextFrame(Product& product, PurchaseFailureReason reason, std::string message);
    void Deliver(const StoreLedger::Entry& entry, bool confirmOnComplete);
    void Finished(const std::string& how);
    bool Offline() const;
    StoreLedger& OpenLedger() const;
    // The owned (else the pending) transactions of the ledger.
    std::vector<StoreLedger::Entry> Recorded(bool owned) const;
    const ReceiptSigner& Signer() const;
    std::string NewTransactionId() const;
    ProductMetadata MetadataFor(const ProductDefinition& definition, bool& listed) const;
    void Record(std::string_view call, const nlohmann::json& request, const nlohmann::json& answer = nullptr);

    Engine& _engine;
    SdkScheduler _scheduler;
    PurchaseSettings _settings;
    bool _offline = false;
    std::filesystem::path _dataDir;
    nlohmann::json _catalog;
    // Due from Initialize, opened at their first use (the ledger's file at the first purchase on
    // a new install): their disk syncs stay out of a start that buys nothing.
    bool _storeDue = false;
    mutable std::unique_ptr<StoreLedger> _ledger;
    mutable std::unique_ptr<ReceiptSigner> _signer;
    IStoreListener* _listener = nullptr;
    bool _initialized = false;
    std::uint64_t _generation = 0;  // answers of an older Initialize are dropped
    std::map<std::string, std::unique_ptr<Product>, std::less<>> _products;
    std::vector<std::string> _order;  // product ids as the game listed them
    std::optional<OpenPurchase> _open;
    std::uint64_t _nextSerial = 0;
    std::deque<PurchaseOutcome> _script;
    std::function<void(Product&)> _deferredListener;
    std::unique_ptr<IPurchaseSheet> _sheet;
    bool _sheetOpen = false;
};

}  // namespace engine::sdk
