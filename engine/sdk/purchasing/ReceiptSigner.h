#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::sdk {

// Signs and checks the simulated store's receipts with HMAC-SHA256 under a key made once per
// install in the data folder (never shipped). A receipt is JSON {"Store", "TransactionID",
// "Payload"}, where Payload is the JSON text of {"json": <purchase JSON text>, "signature": hex}.
class ReceiptSigner {
public:
    // Reads the key in `keyFile`, making it (readable by the owner only) when missing; "" or an
    // unwritable folder gives a key that lives for this run only (logged).
    explicit ReceiptSigner(const std::filesystem::path& keyFile);

    std::string Sign(std::string_view json) const;
    std::string MakeReceipt(std::string_view store, std::string_view transactionId,
                            std::string_view purchaseJson) const;
    // True when the receipt is well formed, its signature is this install's and its transaction
    // id matches the signed purchase's order id.
    bool Verify(std::string_view receipt) const;

private:
    std::string _key;
};

}  // namespace engine::sdk
