#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game {

// One offer look: the templates of its popup content and menu button, and the class of the
// records that use it ("" reads as DefaultOfferData).
struct OfferVisualData {
    static constexpr std::string_view TypeName = "OfferVisualData";
    std::string item;
    std::string button;
    std::string data;

    // Throws naming what is missing or unknown.
    static OfferVisualData FromJson(const nlohmann::json& content);
};

}  // namespace game
