#pragma once

#include "engine/sdk/purchasing/SimulatedStore.h"
#include "framework/purchasing/IReceiptVerifier.h"

namespace framework {

// The simulated store's check: its signature under the install's own key (kept in the data
// folder by the store), and a signed purchase that names the delivered transaction and product,
// so a receipt cannot be replayed onto another product or transaction.
class SimulatedReceiptVerifier final : public IReceiptVerifier {
public:
    // The store is an engine system, so it outlives the listener that owns this.
    explicit SimulatedReceiptVerifier(const engine::sdk::SimulatedStore& store) : _store(store) {}

    bool Verify(const engine::sdk::Product& product) const override;

private:
    const engine::sdk::SimulatedStore& _store;
};

}  // namespace framework
