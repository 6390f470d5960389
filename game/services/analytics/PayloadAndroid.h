#pragma once

#include <string>
#include <string_view>

namespace game {

// The Google Play payload inside a receipt: the purchase data and its signature.
struct PayloadAndroid {
    std::string json;
    std::string signature;

    // Text that is not a payload gives empty fields and a warning; it never throws.
    static PayloadAndroid Parse(std::string_view text);
};

}  // namespace game
