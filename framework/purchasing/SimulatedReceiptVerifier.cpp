/*
 * Accepts a delivery only after the store verifies the receipt and the JSON nested in it names the
 * same transaction and product.
 */
#include "framework/purchasing/SimulatedReceiptVerifier.h"

#include <nlohmann/json.hpp>

namespace framework {
namespace {

// Unparsable, absent or non-string input reads as empty text, so a bad layer passes down to the
// next parse without throwing.
std::string TextMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return "";
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

bool SimulatedReceiptVerifier::Verify(const engine::sdk::Product& product) const {
    if (!product.hasReceipt || product.receipt.empty() || product.transactionID.empty()) return false;
    if (!_store.Verify(product.receipt)) return false;
    // The signature holds; now the signed purchase must be this delivery's.
    const auto receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    // An empty transaction id was refused above, so a receipt lacking this member cannot match.
    if (TextMember(receipt, "TransactionID") != product.transactionID) return false;
    // Payload is a string holding JSON, and its json member is again such a string, so each layer
    // needs its own parse.
    const auto payload = nlohmann::json::parse(TextMember(receipt, "Payload"), nullptr, false);
    const auto purchase = nlohmann::json::parse(TextMember(payload, "json"), nullptr, false);
    const std::string& storeId = product.definition.storeSpecificId.empty()
                                     ? product.definition.id
                                     : product.definition.storeSpecificId;
    return TextMember(purchase, "productId") == storeId;
}

}  // namespace framework
