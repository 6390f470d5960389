#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine::sdk {

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// Names as settings and records write them.
inline constexpr std::array<std::pair<PurchaseFailureReason, std::string_view>, 8> PurchaseFailureReasonNames{
    {
        {PurchaseFailureReason::PurchasingUnavailable, "unavailable"},
        {PurchaseFailureReason::ExistingPurchasePending, "pending"},
        {PurchaseFailureReason::ProductUnavailable, "product"},
        {PurchaseFailureReason::SignatureInvalid, "signature"},
        {PurchaseFailureReason::UserCancelled, "cancelled"},
        {PurchaseFailureReason::PaymentDeclined, "declined"},
        {PurchaseFailureReason::DuplicateTransaction, "duplicate"},
        {PurchaseFailureReason::Unknown, "unknown"},
    }};
std::string_view NameOf(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view text);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view NameOf(InitializationFailureReason reason);
// "unavailable", "noproducts", "appnotknown".
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view text);

// What the game answers a delivered purchase with: Complete confirms it at once, Pending keeps
// it in the store until ConfirmPendingPurchase.
enum class ProcessingResult { Complete, Pending };

}  // namespace engine::sdk
