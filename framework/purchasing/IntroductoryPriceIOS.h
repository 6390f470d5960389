#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// Apple's introductory offer of a subscription, as its extension lists it by product.
struct IntroductoryPriceIOS {
    std::string introductoryPrice;
    std::string introductoryPriceLocale;
    std::string introductoryPriceNumberOfPeriods;
    std::string numberOfUnits;
    std::string unit;

    // Reads the extension's JSON text; numbers are kept as their text. None for anything but an object.
    static std::optional<IntroductoryPriceIOS> FromJson(std::string_view json);
};

}  // namespace framework
