#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };

inline constexpr std::array<std::pair<ProductType, std::string_view>, 3> ProductTypeNames{{
    {ProductType::Consumable, "consumable"},
    {ProductType::NonConsumable, "nonconsumable"},
    {ProductType::Subscription, "subscription"},
}};
std::string_view NameOf(ProductType type);
std::optional<ProductType> ParseProductType(std::string_view text);

// What the game asks the store for.
struct ProductDefinition {
    std::string id;               // the game's id
    std::string storeSpecificId;  // the store's id; "" means the same as id
    ProductType type = ProductType::Consumable;
};

// What the store says about a product, in the player's language and currency.
struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string localizedPriceString;  // "$0.99"
    double localizedPrice = 0;         // 0.99; prices have at most two decimals here
    std::string isoCurrencyCode;       // "USD"
    std::string introductoryPrice;     // "" when the product has none
};

// A product as the store hands it out. The store keeps it alive (and at the same address)
// for the rest of the run; a purchase fills the receipt and transaction id.
struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;        // {"Store", "TransactionID", "Payload"}
    std::string transactionID;  // of the last purchase delivered for it
};

}  // namespace engine::sdk
