#pragma once

#include <string>
#include <string_view>

namespace game {

// Fixed English interface texts and the language of date texts. The language of levels and
// notifications is the localisation service's, not this.
class Localization {
public:
    static constexpr std::string_view LanguageCode = "en";

    static std::string GetClose() { return "Close"; }
    static std::string GetFinished() { return "Finished"; }
    static std::string GetClaim() { return "Claim"; }
    static std::string GetComingSoon() { return "Coming Soon"; }
    // "%30" for 30.
    static std::string GetPercent(int percent) { return "%" + std::to_string(percent); }
    static std::string GetOfferDiscount(int percent) { return GetPercent(percent); }
};

}  // namespace game
