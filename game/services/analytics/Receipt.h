#pragma once

#include <string>
#include <string_view>

namespace game {

// A purchase's receipt as the store writes it.
struct Receipt {
    std::string store;
    std::string transactionId;
    std::string payload;  // the store's own payload, itself JSON

    // Text that is not a receipt gives empty fields and a warning; it never throws.
    static Receipt Parse(std::string_view text);
};

}  // namespace game
