/*
 * Makes receipts that can later be checked with the same key. The constructor loads or creates the
 * key, MakeReceipt wraps the purchase text with its signature, and Verify unwraps both layers and
 * signs the text again to compare.
 */
#include "engine/sdk/purchasing/ReceiptSigner.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/sdk/common/Sha256.h"

namespace engine::sdk {
namespace {

// 64 hex digits carry 256 random bits, four to a digit.
constexpr std::size_t KeyHexLength = 64;

std::string NewKey() {
    std::random_device entropy;
    std::string key;
    static constexpr char Digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < KeyHexLength; ++i) key.push_back(Digits[entropy() & 15]);
    return key;
}

// Exact: 64 lower-case hex digits and nothing more, so a trailing newline (65 characters) makes
// the key count as damaged.
bool IsKey(const std::string& text) {
    return text.size() == KeyHexLength && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

ReceiptSigner::ReceiptSigner(const std::filesystem::path& keyFile) {
    if (keyFile.empty()) {
        _key = NewKey();
        return;
    }
    {
        std::ifstream in(keyFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (IsKey(text.str())) {
            _key = text.str();
            return;
        }
        // A missing file is the normal first run and is not logged; only one that opened but held
        // no key is.
        if (in.is_open())
            Log::Error("store signing key is damaged; making a new one (older receipts no longer verify)");
    }
    _key = NewKey();
    std::error_code error;
    // The error is ignored here, because the open below then fails and is reported.
    std::filesystem::create_directories(keyFile.parent_path(), error);
    // Written beside the real file and renamed over it, so a crash midway does not leave a
    // half-written key under the real name.
    const std::string temporary = keyFile.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = fd >= 0 &&
                         ::write(fd, _key.data(), _key.size()) == static_cast<ssize_t>(_key.size()) &&
                         ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written || std::rename(temporary.c_str(), keyFile.c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        Log::Error("store signing key cannot be saved; receipts of this run will not verify after a restart");
    }
}

// The key goes in as its 64 characters of text, not as decoded bytes.
std::string ReceiptSigner::Sign(std::string_view json) const {
    return Sha256::Hex(Sha256::Hmac(_key, json));
}

// The purchase is embedded as a string, not as nested JSON, so parsing gives back exactly the
// bytes that were signed.
std::string ReceiptSigner::MakeReceipt(std::string_view store, std::string_view transactionId,
                                       std::string_view purchaseJson) const {
    const nlohmann::json payload = {{"json", purchaseJson}, {"signature", Sign(purchaseJson)}};
    return nlohmann::json{{"Store", store}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}
        .dump();
}

bool ReceiptSigner::Verify(std::string_view receipt) const {
    // Parsing without exceptions: bad text gives a discarded value, and the checks below turn it
    // into false.
    const auto outer = nlohmann::json::parse(receipt, nullptr, false);
    if (outer.is_discarded() || !outer.is_object() || !outer.contains("Payload") ||
        !outer["Payload"].is_string() || !outer.contains("TransactionID") ||
        !outer["TransactionID"].is_string() || !outer.contains("Store")) {
        return false;
    }
    const auto payload = nlohmann::json::parse(outer["Payload"].get<std::string>(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object() || !payload.contains("json") ||
        !payload["json"].is_string() || !payload.contains("signature") || !payload["signature"].is_string()) {
        return false;
    }
    const std::string& json = payload["json"].get_ref<const std::string&>();
    if (!Sha256::SameText(Sign(json), payload["signature"].get<std::string>())) return false;
    // The outer transaction id is not covered by the signature, so it must equal the signed order
    // id.
    const auto purchase = nlohmann::json::parse(json, nullptr, false);
    return !purchase.is_discarded() && purchase.is_object() && purchase.contains("orderId") &&
           purchase["orderId"] == outer["TransactionID"];
}

}  // namespace engine::sdk
