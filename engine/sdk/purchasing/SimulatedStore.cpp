/*
 * Plays the part of a platform store: Initialize takes the game's listener and product list,
 * purchases run one at a time, and results reach the listener as calls. Delayed work is queued on
 * `_scheduler`, which OnPhase runs. An approved purchase is written to the ledger before it is
 * delivered, so an unconfirmed one can come again after a later Initialize. Each Initialize raises
 * `_generation`, and queued steps holding an older number give up their request. The ledger and
 * the signing key open on first use.
 */
#include "engine/sdk/purchasing/SimulatedStore.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/common/Sha256.h"
#include "engine/util/WallClock.h"

namespace engine::sdk {
namespace {

constexpr std::string_view Service = "store";

// Takes four random bits per digit, so 4 digits give 65536 values and 32 digits give 128 bits.
std::string RandomHex(std::size_t digits) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::random_device entropy;
    std::string text;
    for (std::size_t i = 0; i < digits; ++i) text.push_back(Digits[entropy() & 15]);
    return text;
}

// Puts the symbol, as UTF-8 bytes, before the amount for four currencies and the code after it for
// others: 0.99 with USD gives "$0.99", 4.5 with JPY gives "4.50 JPY".
std::string PriceText(double price, const std::string& currency) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", price);
    if (currency == "USD") return std::string("$") + number;
    if (currency == "EUR") return std::string("\xE2\x82\xAC") + number;
    if (currency == "GBP") return std::string("\xC2\xA3") + number;
    if (currency == "TRY") return std::string("\xE2\x82\xBA") + number;
    return std::string(number) + " " + currency;
}

}  // namespace

std::string_view NameOf(ProductType type) {
    for (const auto& [value, name] : ProductTypeNames) {
        if (value == type) return name;
    }
    // Reached for a value outside the table, such as a cast integer, so logs still get printable
    // text.
    return "?";
}

// Matches the exact lower-case names; "Consumable" gives nullopt.
std::optional<ProductType> ParseProductType(std::string_view text) {
    for (const auto& [value, name] : ProductTypeNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

std::string_view NameOf(PurchaseFailureReason reason) {
    for (const auto& [value, name] : PurchaseFailureReasonNames) {
        if (value == reason) return name;
    }
    return "?";
}

// An unlisted name gives nullopt and the caller picks the fallback; Answer uses Unknown.
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view text) {
    for (const auto& [value, name] : PurchaseFailureReasonNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

std::string_view NameOf(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "unavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "noproducts";
        case InitializationFailureReason::AppNotKnown:
            return "appnotknown";
    }
    return "?";
}

std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view text) {
    // Goes through NameOf, so the names are written in one place and both directions agree.
    for (auto reason :
         {InitializationFailureReason::PurchasingUnavailable,
          InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown}) {
        if (NameOf(reason) == text) return reason;
    }
    return std::nullopt;
}

SimulatedStore::SimulatedStore(Engine& engine) : _engine(engine), _scheduler(engine) {}

SimulatedStore::~SimulatedStore() = default;

// Can be called again later. The ledger and signer are dropped when the data folder changes or no
// Initialize has followed the last drop, and reopen from the new folder on next use. Settings
// without a catalog object leave the present catalog in force.
void SimulatedStore::Configure(const SdkSettings& settings) {
    _settings = settings.iap;
    _offline = settings.offline;
    if (_dataDir != settings.dataDir || !_storeDue) {
        _dataDir = settings.dataDir;
        _storeDue = false;
        _ledger.reset();
        _signer.reset();
    }
    if (settings.storeCatalog.is_object()) SetCatalog(settings.storeCatalog);
}

void SimulatedStore::SetCatalog(const nlohmann::json& catalog) {
    // Anything but an object becomes null, which MetadataFor reads as no catalog: every product is
    // then on sale.
    _catalog = catalog.is_object() ? catalog : nlohmann::json();
}

void SimulatedStore::SetSheet(std::unique_ptr<IPurchaseSheet> sheet) {
    // The old sheet is closed while it is still owned here, since the assignment below destroys
    // it.
    if (_sheetOpen && _sheet) _sheet->Close();
    _sheetOpen = false;
    _sheet = std::move(sheet);
}

// Opens the ledger on first use. An empty data folder passes an empty path on, because
// "sdk/store.db" would land in the working directory.
StoreLedger& SimulatedStore::OpenLedger() const {
    if (!_ledger) {
        const auto folder = _dataDir.empty() ? std::filesystem::path() : _dataDir / "sdk";
        _ledger = std::make_unique<StoreLedger>(folder.empty() ? folder : folder / "store.db");
        // The nested call returns at once, because `_ledger` is already set.
        if (OpenLedger().InMemory()) Log::Warning("store: purchases are kept in memory only (no data folder)");
    }
    return *_ledger;
}

std::vector<StoreLedger::Entry> SimulatedStore::Recorded(bool owned) const {
    // No ledger file yet: nothing was bought on this install, and reading creates none.
    if (!_ledger && !_dataDir.empty() && !std::filesystem::exists(_dataDir / "sdk" / "store.db")) return {};
    return owned ? OpenLedger().Owned() : OpenLedger().Pending();
}

// Made on first use like the ledger, so the key file appears only once something is signed or
// checked.
const ReceiptSigner& SimulatedStore::Signer() const {
    if (!_signer) {
        const auto folder = _dataDir.empty() ? std::filesystem::path() : _dataDir / "sdk";
        _signer = std::make_unique<ReceiptSigner>(folder.empty() ? folder : folder / "store.key");
    }
    return *_signer;
}

void SimulatedStore::Record(std::string_view call, const nlohmann::json& request,
                            const nlohmann::json& answer) {
    _engine.GetSystem<SdkRecorder>().Record(Service, call, request, answer);
}

// Either the offline setting or a Reachability system forced to None is enough. Without such a
// system the setting alone decides.
bool SimulatedStore::Offline() const {
    const auto* reach = _engine.FindSystem<device::Reachability>();
    return _offline || (reach && reach->Forced() == device::NetworkReachability::None);
}

// Gives the store name written into receipts. Without a DeviceInfo system the platform counts as
// Android, so the name is "GooglePlay".
std::string SimulatedStore::StoreName() const {
    const auto* info = _engine.FindSystem<device::DeviceInfo>();
    switch (info ? info->GetPlatform() : device::Platform::Android) {
        case device::Platform::Android:
            return "GooglePlay";
        case device::Platform::IOS:
        case device::Platform::MacOS:
        case device::Platform::TvOS:
            return "AppleAppStore";
        case device::Platform::Other:
            break;
    }
    return "fake";
}

// Fills in defaults first (the id as title, 0.99 USD), then overlays what the catalog has.
// `listed` says whether the product is on sale: all are without a catalog, and with one just those
// that have an object under their id. The price text is built last, so it follows a catalog price
// or currency.
ProductMetadata SimulatedStore::MetadataFor(const ProductDefinition& definition, bool& listed) const {
    ProductMetadata metadata;
    metadata.localizedTitle = definition.id;
    metadata.localizedPrice = 0.99;
    metadata.isoCurrencyCode = "USD";
    listed = _catalog.empty();
    if (!_catalog.empty() && _catalog.contains(definition.id) && _catalog[definition.id].is_object()) {
        listed = true;
        const auto& entry = _catalog[definition.id];
        metadata.localizedTitle = entry.value("title", definition.id);
        metadata.localizedDescription = entry.value("description", "");
        if (entry.contains("price") && entry["price"].is_number())
            metadata.localizedPrice = entry["price"].get<double>();
        metadata.isoCurrencyCode = entry.value("currency", "USD");
        metadata.introductoryPrice = entry.value("introPrice", "");
    }
    metadata.localizedPriceString = PriceText(metadata.localizedPrice, metadata.isoCurrencyCode);
    return metadata;
}

void SimulatedStore::Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) {
    // From here on the ledger and key may be used; VerifySignature and ConfirmPendingPurchase
    // refuse before it.
    _storeDue = true;
    _listener = &listener;
    _initialized = false;
    _open.reset();
    if (_sheetOpen && _sheet) _sheet->Close();
    _sheetOpen = false;
    // Steps queued by an earlier Initialize or its purchases compare this number and stop.
    const std::uint64_t generation = ++_generation;
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& p : products) ids.push_back(p.id);
    Record("Initialize", {{"products", ids}});

    _scheduler.After(_settings.latency, [this, generation, products = std::move(products)] {
        if (generation != _generation || !_listener) return;
        auto failed = [this](InitializationFailureReason reason, const std::string& message) {
            Log::Warning("store: initialisation failed: " + message);
            Record("OnInitializeFailed", nullptr, {{"reason", NameOf(reason)}, {"message", message}});
            _listener->OnInitializeFailed(reason, message);
        };
        // A scripted refusal is checked first; a name that does not parse counts as
        // PurchasingUnavailable.
        if (!_settings.initialize.empty()) {
            return failed(ParseInitializationFailureReason(_settings.initialize)
                              .value_or(InitializationFailureReason::PurchasingUnavailable),
                          "the store refused to initialise (scripted)");
        }
        if (Offline())
            return failed(InitializationFailureReason::PurchasingUnavailable, "the device is offline");

        _order.clear();
        bool anyAvailable = false;
        // Copied, since the store id may be filled in below and the captured list is const.
        for (ProductDefinition definition : products) {
            // Skips a nameless product and a repeated id.
            if (definition.id.empty() ||
                std::find(_order.begin(), _order.end(), definition.id) != _order.end())
                continue;
            if (definition.storeSpecificId.empty()) definition.storeSpecificId = definition.id;
            // Reuses the Product of an earlier Initialize, so pointers the game holds stay valid
            // and only the contents change.
            auto& slot = _products[definition.id];
            if (!slot) slot = std::make_unique<Product>();
            bool listed = false;
            slot->metadata = MetadataFor(definition, listed);
            slot->definition = definition;
            slot->availableToPurchase = listed;
            // Purchase state is wiped and read afresh from the ledger below, so a receipt that is
            // no longer owned does not linger.
            slot->hasReceipt = false;
            slot->receipt.clear();
            slot->transactionID.clear();
            anyAvailable = anyAvailable || listed;
            _order.push_back(definition.id);
        }
        for (const auto& owned : Recorded(true)) {
            if (Product* product = WithId(owned.productId)) {
                product->hasReceipt = true;
                product->receipt = owned.receipt;
                product->transactionID = owned.transactionId;
            }
        }
        // A catalog with none of the requested ids, or an empty request, ends here, and
        // `_initialized` stays false.
        if (!anyAvailable)
            return failed(InitializationFailureReason::NoProductsAvailable, "no product is on sale");

        _initialized = true;
        Record("OnInitialized", nullptr,
               {{"products", _order.size()}, {"pending", Recorded(false).size()}});
        Log::Info("store: initialised with " + std::to_string(_order.size()) + " products");
        _listener->OnInitialized(*this, *this);
        // Unfinished purchases come after OnInitialized, as the platform's store does.
        _scheduler.After(0, [this, generation] {
            // The listener may have called Initialize again from OnInitialized; delivery is then
            // left to the newer run.
            if (generation != _generation) return;
            for (const auto& entry : Recorded(false)) Deliver(entry, true);
        });
    });
}

// Follows the order of the last product list, without repeats; `_products` may also hold ids from
// earlier lists.
std::vector<Product*> SimulatedStore::Products() {
    std::vector<Product*> list;
    for (const auto& id : _order) list.push_back(_products.find(id)->second.get());
    return list;
}

// Looks in `_order` first, so a product left from an earlier list counts as unknown. Each id in
// `_order` has an entry in `_products`, which makes the second lookup valid.
Product* SimulatedStore::WithId(std::string_view id) {
    if (std::find(_order.begin(), _order.end(), id) == _order.end()) return nullptr;
    return _products.find(id)->second.get();
}

// Hands one ledger entry to the listener, with the receipt and transaction id set beforehand so
// the listener finds them on the product. Complete confirms the entry at once if
// `confirmOnComplete` is set; Pending leaves it for ConfirmPendingPurchase. Restores pass false,
// so they replay entries without confirming them.
void SimulatedStore::Deliver(const StoreLedger::Entry& entry, bool confirmOnComplete) {
    Product* product = WithId(entry.productId);
    if (!product) {
        Log::Warning("store: a transaction for a product not on sale stays in the ledger");
        return;
    }
    product->hasReceipt = true;
    product->receipt = entry.receipt;
    product->transactionID = entry.transactionId;
    if (!_listener) return;
    const ProcessingResult result = _listener->ProcessPurchase(*product);
    Record("ProcessPurchase", {{"productId", entry.productId}, {"transactionId", entry.transactionId}},
           {{"result", result == ProcessingResult::Complete ? "complete" : "pending"}});
    if (result == ProcessingResult::Complete && confirmOnComplete && !entry.confirmed)
        OpenLedger().Confirm(entry.transactionId);
}

void SimulatedStore::Fail(Product& product, PurchaseFailureReason reason, const std::string& message) {
    Log::Warning("store: purchase failed (" + std::string(NameOf(reason)) + "): " + message);
    Record("OnPurchaseFailed", {{"productId", product.definition.id}},
           {{"reason", NameOf(reason)}, {"message", message}});
    if (_listener) _listener->OnPurchaseFailed(product, reason, message);
}

// Reports a refusal from a queued step, so the listener is not called from inside
// InitiatePurchase.
void SimulatedStore::FailNextFrame(Product& product, PurchaseFailureReason reason, std::string message) {
    const std::uint64_t generation = _generation;
    // A product that is not the store's own may be gone by the time the step runs, so it is
    // reported through a copy; the store's own keeps its address.
    Product* ours = WithId(product.definition.id) == &product ? &product : nullptr;
    _scheduler.After(
        0, [this, generation, ours, copy = product, reason, message = std::move(message)]() mutable {
            if (generation == _generation) Fail(ours ? *ours : copy, reason, message);
        });
}

// Refusals return before the script is read, so they use up no scripted outcome. An accepted
// purchase takes `_open`, waits for the latency, then asks the sheet, or goes straight to Answer
// when there is none.
void SimulatedStore::InitiatePurchase(Product& product) {
    Record("InitiatePurchase", {{"productId", product.definition.id}});
    if (!_initialized)
        return FailNextFrame(product, PurchaseFailureReason::PurchasingUnavailable,
                             "the store is not initialised");
    if (_open)
        return FailNextFrame(product, PurchaseFailureReason::ExistingPurchasePending,
                             "another purchase is still open");
    // Compares addresses, so a copy of a listed product is refused too.
    if (WithId(product.definition.id) != &product || !product.availableToPurchase)
        return FailNextFrame(product, PurchaseFailureReason::ProductUnavailable,
                             "the product is not on sale");
    if (Offline())
        return FailNextFrame(product, PurchaseFailureReason::PurchasingUnavailable, "the device is offline");

    PurchaseOutcome outcome = _settings.outcome;
    // Scripted outcomes go first, one per purchase, then the configured one. With Cancel in the
    // script and Approve configured, the first purchase is cancelled and the second approved.
    if (!_script.empty()) {
        outcome = _script.front();
        _script.pop_front();
    }
    // Tells this purchase from a later one in the same generation, so a late step cannot finish
    // the wrong one.
    const std::uint64_t serial = ++_nextSerial;
    const std::uint64_t generation = _generation;
    _open = OpenPurchase{product.definition.id, serial};
    _scheduler.After(_settings.latency, [this, generation, serial, outcome, id = product.definition.id] {
        if (generation != _generation || !_open || _open->serial != serial) return;
        if (!_sheet) return Answer(id, outcome, serial);
        _sheetOpen = true;
        // WithId finds the product here, because `_order` changes only under a newer generation.
        _sheet->Open(*WithId(id), [this, generation, serial, outcome, id](bool buy) {
            // The sheet answers from a tap; the store goes on from its own frame step.
            _scheduler.After(0, [this, generation, serial, outcome, id, buy] {
                // Closed before the check below, so the sheet goes away even when its purchase is
                // no longer open.
                if (_sheetOpen && _sheet) _sheet->Close();
                _sheetOpen = false;
                if (generation == _generation && _open && _open->serial == serial)
                    Answer(id, buy ? outcome : PurchaseOutcome::Cancel, serial);
            });
        });
    });
}

// Carries out the outcome. Approve, Duplicate and Interrupt differ only in the flags passed on;
// Cancel and Fail end the purchase. Defer and NoAnswer leave `_open` set, so further purchases
// fail with ExistingPurchasePending in the meantime.
void SimulatedStore::Answer(const std::string& productId, PurchaseOutcome outcome, std::uint64_t serial) {
    Product& product = *WithId(productId);
    switch (outcome) {
        case PurchaseOutcome::Approve:
            return Approve(productId, true, false);
        case PurchaseOutcome::Duplicate:
            return Approve(productId, true, true);
        case PurchaseOutcome::Interrupt:
            return Approve(productId, false, false);
        case PurchaseOutcome::Cancel:
            // Cleared before the listener is told, so the game can start another purchase from
            // OnPurchaseFailed.
            _open.reset();
            return Fail(product, PurchaseFailureReason::UserCancelled, "the player cancelled the purchase");
        case PurchaseOutcome::Fail:
            _open.reset();
            return Fail(
                product,
                ParsePurchaseFailureReason(_settings.failReason).value_or(PurchaseFailureReason::Unknown),
                "the payment did not go through (scripted)");
        case PurchaseOutcome::Defer: {
            Record("Deferred", {{"productId", productId}});
            Log::Info("store: the purchase waits for approval (deferred)");
            if (_deferredListener) _deferredListener(product);
            // A negative delay waits for ResolveDeferred; 0 or more approves by itself after that
            // many seconds.
            if (_settings.deferSeconds < 0) {
                _open->waitsForScript = true;
                return;
            }
            const std::uint64_t generation = _generation;
            _scheduler.After(_settings.deferSeconds, [this, generation, serial, productId] {
                if (generation == _generation && _open && _open->serial == serial)
                    Approve(productId, true, false);
            });
            return;
        }
        case PurchaseOutcome::NoAnswer:
            Record("NoAnswer", {{"productId", productId}});
            Log::Warning(
                "store: the purchase gets no answer (scripted); it stays open until the next Initialize");
            return;
    }
}

// Settles a purchase that was deferred without a time limit. Returns false when none is waiting,
// or when the outcome is not Approve, Cancel or Fail.
bool SimulatedStore::ResolveDeferred(PurchaseOutcome outcome) {
    if (!_open || !_open->waitsForScript) return false;
    if (outcome != PurchaseOutcome::Approve && outcome != PurchaseOutcome::Cancel &&
        outcome != PurchaseOutcome::Fail)
        return false;
    // Cleared at once, so a second call before the queued step runs returns false.
    _open->waitsForScript = false;
    const std::uint64_t generation = _generation;
    // Holds a copy of the open purchase, because Approve resets `_open` and goes on using the
    // product id.
    _scheduler.After(0, [this, generation, outcome, open = *_open] {
        if (generation == _generation && _open && _open->serial == open.serial)
            Answer(open.productId, outcome, open.serial);
    });
    return true;
}

// Draws again until the ledger does not have the id. A result looks like
// "SIM.3f0a-91bc-07de-4c21b".
std::string SimulatedStore::NewTransactionId() const {
    std::string id;
    do {
        id = "SIM." + RandomHex(4) + "-" + RandomHex(4) + "-" + RandomHex(4) + "-" + RandomHex(5);
    } while (OpenLedger().Contains(id));
    return id;
}

// Records the purchase, then delivers it. With `deliver` false it stops after the ledger write,
// and the entry is left for the deliveries after a later Initialize. With `twice` true the same
// transaction id is delivered again from a queued step.
void SimulatedStore::Approve(const std::string& productId, bool deliver, bool twice) {
    Product& product = *WithId(productId);
    const std::string transactionId = NewTransactionId();
    const std::int64_t now = WallClock::UtcNow().ToUnixMilliseconds();
    const nlohmann::json purchase = {
        {"orderId", transactionId},
        {"packageName", "app.quadrelle"},
        {"productId", product.definition.storeSpecificId},
        {"purchaseTime", now},
        {"purchaseState", 0},
        {"purchaseToken", RandomHex(32)},
        {"quantity", 1},
    };
    // The entry keeps the game's product id, which Deliver looks up, while the signed purchase
    // names the store's id.
    const StoreLedger::Entry entry{transactionId,
                                   productId,
                                   product.definition.type,
                                   Signer().MakeReceipt(StoreName(), transactionId, purchase.dump()),
                                   false,
                                   now};
    // Freed before the listener runs, so the game can buy again from ProcessPurchase or
    // OnPurchaseFailed.
    _open.reset();
    // A purchase the ledger did not take is reported as failed and not delivered, since it could
    // not be found again later.
    if (!OpenLedger().Add(entry))
        return Fail(product, PurchaseFailureReason::Unknown, "the store could not record the purchase");
    Record("Approved", {{"productId", productId}, {"transactionId", transactionId}});
    if (!deliver) {
        Log::Warning("store: the purchase was recorded but not delivered (scripted interruption)");
        return;
    }
    Deliver(entry, true);
    if (twice) {
        const std::uint64_t generation = _generation;
        _scheduler.After(0, [this, generation, transactionId] {
            if (generation != _generation) return;
            // Read again rather than reused, so the entry reflects a confirmation made during the
            // first delivery.
            if (auto again = OpenLedger().Find(transactionId)) {
                Record("DuplicateDelivery", {{"transactionId", transactionId}});
                Deliver(*again, true);
            }
        });
    }
}

// Goes by the transaction id on the product, which is that of its latest delivery. An empty id, or
// a call before Initialize, counts as not confirmed and does not open the ledger.
void SimulatedStore::ConfirmPendingPurchase(Product& product) {
    const bool confirmed =
        !product.transactionID.empty() && _storeDue && OpenLedger().Confirm(product.transactionID);
    Record("ConfirmPendingPurchase",
           {{"productId", product.definition.id}, {"transactionId", product.transactionID}},
           {{"confirmed", confirmed}});
    if (!confirmed) Log::Warning("store: nothing pending to confirm for " + product.definition.id);
}

// Replays the owned entries through ProcessPurchase and calls `done` afterwards, so the game has
// its products by the time it hears of success. Owning nothing is a success too. If Initialize
// runs during the wait, the restore is dropped and `done` is not called.
void SimulatedStore::RestoreTransactions(RestoreCallback done) {
    Record("RestoreTransactions", nullptr);
    const std::uint64_t generation = _generation;
    _scheduler.After(_settings.latency, [this, generation, done = std::move(done)] {
        if (generation != _generation) return;
        auto finish = [&](bool ok, const std::string& message) {
            Record("RestoreDone", nullptr, {{"success", ok}, {"message", message}});
            if (done) done(ok, message);
        };
        if (!_initialized) return finish(false, "the store is not initialised");
        if (Offline()) return finish(false, "the device is offline");
        for (const auto& entry : Recorded(true)) Deliver(entry, false);
        finish(true, "");
    });
}

// Builds one JSON text per product that has an introductory price; the others get no key in the
// map. The period fields are fixed, and the locale field carries the currency code, such as "USD".
std::map<std::string, std::string> SimulatedStore::GetIntroductoryPriceDictionary() {
    std::map<std::string, std::string> prices;
    for (Product* product : Products()) {
        if (product->metadata.introductoryPrice.empty()) continue;
        prices[product->definition.id] = nlohmann::json{
            {"introductoryPrice", product->metadata.introductoryPrice},
            {"introductoryPriceLocale", product->metadata.isoCurrencyCode},
            {"introductoryPriceNumberOfPeriods", 1},
            {"numberOfUnits", 1},
            {"unit", 2}}.dump();
    }
    return prices;
}

// False before Initialize, so an early check does not create a key file. The signature must match
// the hex text Sign makes for exactly these bytes; the same JSON with other spacing fails.
bool SimulatedStore::VerifySignature(const std::string& json, const std::string& signature) const {
    return _storeDue && !json.empty() && Sha256::SameText(Signer().Sign(json), signature);
}

// Queued steps run in this phase only, so latency, sheet answers and timed approvals move on just
// when it comes round.
void SimulatedStore::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
